// The ffmpeg child on Windows: CreateProcessW with pipes, the program found
// on PATH, its command line quoted as its C runtime splits it (no shell).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host_error.h"
#include "host/platform/child_process.h"
#include "host/platform/signals.h"
#include "host/platform/windows/windows_text.h"
#include "host/platform/write_all.h"

namespace nordax {
namespace {

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// One argument as CommandLineToArgvW and the C runtime read it back: in
// quotes, a quote after n backslashes written after 2n + 1 of them, and
// backslashes before the closing quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = 2 * backslashes + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return nullptr;
  }
  return copy;
}

}  // namespace

// PATH's folders are separated by ';'; a name without an extension is
// looked for as NAME.exe too.
std::string FindProgram(const std::string& name, const std::string& search_path) {
  const bool has_extension = name.find('.') != std::string::npos;
  size_t begin = 0;
  while (begin <= search_path.size()) {
    size_t end = search_path.find(';', begin);
    if (end == std::string::npos) end = search_path.size();
    const std::string dir = search_path.substr(begin, end - begin);
    const std::string base = (dir.empty() ? std::string(".") : dir) + "\\" + name;
    if (!has_extension && IsFile(base + ".exe")) return base + ".exe";
    if (IsFile(base)) return base;
    begin = end + 1;
  }
  return {};
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           int output_fd) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (CreatePipe(&read_end, &write_end, &inherit, 1 << 20) == 0) {
    throw HostError("cannot start " + program + ": " + LastErrorText());
  }
  // Only the child's end is inherited.
  SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  input_ = _open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_BINARY);
  // Standard error into a temporary file that goes when it is closed.
  diagnostics_ = std::tmpfile();

  HANDLE output = nullptr;
  if (output_fd >= 0) {
    output = Inheritable(reinterpret_cast<HANDLE>(_get_osfhandle(output_fd)));
  } else {
    output = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         OPEN_EXISTING, 0, nullptr);
  }
  HANDLE errors = diagnostics_ != nullptr
                      ? Inheritable(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(diagnostics_))))
                      : nullptr;

  std::wstring line;
  AppendQuoted(line, Wide(program));
  for (const std::string& arg : args) {
    line += L' ';
    AppendQuoted(line, Wide(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read_end;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION info{};
  // A process group of its own: the console's Ctrl+C reaches only us, and we
  // end the child (or let it finish) ourselves.
  const BOOL started = CreateProcessW(Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW, nullptr, nullptr,
                                      &startup, &info);
  const std::string reason = started == 0 ? LastErrorText() : std::string();
  CloseHandle(read_end);
  if (output != nullptr && output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (errors != nullptr) CloseHandle(errors);
  if (started == 0) {
    _close(input_);
    input_ = -1;
    if (diagnostics_ != nullptr) std::fclose(diagnostics_);
    diagnostics_ = nullptr;
    throw HostError("cannot start " + program + ": " + reason);
  }
  CloseHandle(info.hThread);
  process_ = reinterpret_cast<intptr_t>(info.hProcess);
}

ChildProcess::~ChildProcess() {
  Kill();
  if (diagnostics_ != nullptr) std::fclose(diagnostics_);
}

bool ChildProcess::Write(const void* data, size_t size) {
  if (input_ < 0) {
    errno = EPIPE;
    return false;
  }
  return WriteAll(input_, data, size);
}

ChildProcess::Result ChildProcess::Finish(const std::atomic<bool>* abandon) {
  if (input_ >= 0) _close(input_);
  input_ = -1;
  return Wait(abandon);
}

ChildProcess::Result ChildProcess::FinishAfterItStoppedReading() {
  if (input_ >= 0) _close(input_);
  input_ = -1;
  return Wait(nullptr, kStoppedReadingGraceMs);
}

void ChildProcess::Kill() {
  if (input_ >= 0) _close(input_);
  input_ = -1;
  if (process_ != 0) {
    TerminateProcess(reinterpret_cast<HANDLE>(process_), 1);
    Wait();
  }
}

// A stop before or while the child finishes: its work is no longer wanted.
ChildProcess::Result ChildProcess::Wait(const std::atomic<bool>* abandon, int within_ms) {
  Result result;
  if (process_ == 0) {
    result.how = "not running";
    return result;
  }
  const auto process = reinterpret_cast<HANDLE>(process_);
  const ULONGLONG deadline =
      within_ms >= 0 ? GetTickCount64() + static_cast<ULONGLONG>(within_ms) : 0;
  bool overdue = false;
  while (WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
    overdue = overdue || (within_ms >= 0 && GetTickCount64() >= deadline);
    if (g_stop_signal != 0 || (abandon != nullptr && abandon->load()) || overdue) {
      TerminateProcess(process, 1);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  process_ = 0;
  result.success = code == 0 && !overdue;
  result.how = overdue ? "still running " + std::to_string(within_ms / 1000) +
                             " s after it stopped reading its input; ended"
                       : "exit status " + std::to_string(code);
  result.message = FirstDiagnosticLine(diagnostics_);
  return result;
}

}  // namespace nordax
