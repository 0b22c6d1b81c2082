// The console on Windows: keys at once and without echo through
// ReadConsoleInputW, the show's colours through virtual-terminal sequences
// where the console has them, its text as UTF-8; every mode and code page
// put back as found on every way out. Standard input that is a pipe or a
// file gives its bytes as keys, as on a terminal.
#include <io.h>
#include <windows.h>

#include <deque>
#include <string>

#include "host/platform/signals.h"
#include "host/platform/terminal.h"

namespace nordax {
namespace {

struct SavedConsole {
  bool input = false;  // the show's input mode is on; `inputMode` is what to put back
  DWORD inputMode = 0;
  bool output = false;
  DWORD outputMode = 0;
  UINT outputCodePage = 0;
};
SavedConsole g_console;

HANDLE In() {
  return GetStdHandle(STD_INPUT_HANDLE);
}
HANDLE Out() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

void RestoreModes() {
  if (g_console.input) SetConsoleMode(In(), g_console.inputMode);
  if (g_console.output) {
    SetConsoleMode(Out(), g_console.outputMode);
    SetConsoleOutputCP(g_console.outputCodePage);
  }
  g_console.input = g_console.output = false;
}

void ResetColours() {
  DWORD mode = 0;
  if (GetConsoleMode(Out(), &mode) == 0) return;
  static constexpr char kReset[] = "\x1b[0m";
  DWORD written = 0;
  WriteFile(Out(), kReset, sizeof kReset - 1, &written, nullptr);
}

// The bytes a terminal would send for a key: its character in UTF-8, or for
// the keys without one an escape sequence; a modifier alone sends nothing.
std::string KeyBytes(const KEY_EVENT_RECORD& key) {
  const wchar_t c = key.uChar.UnicodeChar;
  if (c != 0) {
    char bytes[8];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, n > 0 ? static_cast<size_t>(n) : 0);
  }
  switch (key.wVirtualKeyCode) {
    case VK_UP:
      return "\x1b[A";
    case VK_DOWN:
      return "\x1b[B";
    case VK_RIGHT:
      return "\x1b[C";
    case VK_LEFT:
      return "\x1b[D";
    case VK_HOME:
      return "\x1b[H";
    case VK_END:
      return "\x1b[F";
    case VK_INSERT:
      return "\x1b[2~";
    case VK_DELETE:
      return "\x1b[3~";
    case VK_PRIOR:
      return "\x1b[5~";
    case VK_NEXT:
      return "\x1b[6~";
    default:
      break;
  }
  static constexpr const char* kFunctionKeys[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                  "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                                  "\x1b[20~", "\x1b[21~", "\x1b[23~", "\x1b[24~"};
  if (key.wVirtualKeyCode >= VK_F1 && key.wVirtualKeyCode <= VK_F12) {
    return kFunctionKeys[key.wVirtualKeyCode - VK_F1];
  }
  return {};
}

constexpr DWORD kSlice = 20;  // ms between looks at a stop while waiting

// Every key pressed in the console since the last look, as a terminal's bytes.
void ReadConsoleKeys(HANDLE in, std::deque<uint8_t>& buffer) {
  DWORD events = 0;
  while (GetNumberOfConsoleInputEvents(in, &events) != 0 && events > 0) {
    INPUT_RECORD records[64];
    DWORD n = 0;
    if (ReadConsoleInputW(in, records, 64, &n) == 0) return;
    for (DWORD i = 0; i < n; ++i) {
      const INPUT_RECORD& r = records[i];
      if (r.EventType != KEY_EVENT || r.Event.KeyEvent.bKeyDown == 0) continue;
      const std::string bytes = KeyBytes(r.Event.KeyEvent);
      for (WORD k = 0; k < r.Event.KeyEvent.wRepeatCount; ++k) {
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
      }
    }
  }
}

// The bytes a pipe has now (none, without waiting), or a file's next ones.
// False once the input has ended (the pipe's writer has gone).
bool ReadAvailable(int fd, HANDLE in, bool pipe, std::deque<uint8_t>& buffer) {
  DWORD available = sizeof(unsigned char[256]);
  if (pipe && PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) == 0) return false;
  if (available == 0) return true;
  unsigned char bytes[256];
  const int n = _read(fd, bytes, available < sizeof bytes ? available : sizeof bytes);
  if (n <= 0) return false;
  buffer.insert(buffer.end(), bytes, bytes + n);
  return true;
}

}  // namespace

void RestoreTerminalAtOnce() {
  RestoreModes();
  ResetColours();
}

// Ctrl+C stays a console event (ENABLE_PROCESSED_INPUT), which stops the run
// as on a terminal.
TerminalSession::TerminalSession() {
  DWORD mode = 0;
  if (GetConsoleMode(Out(), &mode) != 0) {
    g_console.outputMode = mode;
    g_console.outputCodePage = GetConsoleOutputCP();
    g_console.output = true;
    SetConsoleMode(Out(), mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleOutputCP(CP_UTF8);
  }
  if (GetConsoleMode(In(), &mode) == 0) return;
  active_ = true;
  g_console.inputMode = mode;
  g_console.input = true;
  SetConsoleMode(In(), (mode | ENABLE_PROCESSED_INPUT) & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
}

TerminalSession::~TerminalSession() {
  RestoreModes();
  ResetColours();
}

// Standard input is the console, a pipe, or a file (NUL among them): each
// is read only as far as it has something now, and a wait looks at a stop
// every few milliseconds.
void Keyboard::Poll(int timeout_ms) {
  if (ended_) return;
  const HANDLE in = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  DWORD mode = 0;
  const bool console = GetConsoleMode(in, &mode) != 0;
  const DWORD type = GetFileType(in);
  const DWORD start = GetTickCount();
  for (;;) {
    ThrowIfStopped();
    if (console) {
      ReadConsoleKeys(in, buffer_);
    } else if (!ReadAvailable(fd_, in, type == FILE_TYPE_PIPE, buffer_)) {
      ended_ = true;
      return;
    }
    if (!buffer_.empty() || timeout_ms == 0) return;
    if (timeout_ms > 0 && GetTickCount() - start >= static_cast<DWORD>(timeout_ms)) return;
    if (console) {
      WaitForSingleObject(in, kSlice);
    } else {
      Sleep(kSlice);
    }
  }
}

// The console keeps its cursor: Windows' console host draws no half blocks
// in the show's colours.
void HideCursorInShowMode(bool /*hide*/) {}

uint64_t TerminalContinuations() {
  return 0;
}

}  // namespace nordax
