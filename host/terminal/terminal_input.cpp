/*
 * Switches the terminal on standard input to key-at-a-time mode and buffers the bytes read from
 * it. TerminalSession saves the old mode in g_terminal, from which the destructor, the exit
 * handler and the signal handler restore it. Keyboard's waiting and non-waiting calls both fill
 * the buffer through Poll, and ReadLine takes its keys from there.
 */
#include "host/terminal/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "host/terminal/text_console.h"

namespace nordax {
namespace {

// The terminal's mode as found, for the signal handler and exit: process-wide
// by nature, since there is one terminal.
struct SavedTerminal {
  termios mode{};
  // Set only after tcgetattr has filled mode, which is not to be used while this is 0.
  volatile sig_atomic_t saved = 0;
};
SavedTerminal g_terminal;

void RestoreTerminal() {
  if (g_terminal.saved != 0) tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.mode);
  if (isatty(STDOUT_FILENO) != 0) {
    static constexpr char kReset[] = "\x1b[0m";
    // write and not stdio, because the signal handler runs this too and may have interrupted stdio
    // midway.
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  }
}

extern "C" void OnSignal(int sig) {
  RestoreTerminal();
  // _exit runs no exit handlers or destructors, hence the restore just before it.
  _exit(128 + sig);
}

}  // namespace

TerminalSession::TerminalSession() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // With input from a file or pipe the signal handlers stay installed, but no mode is saved or
  // changed.
  if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &g_terminal.mode) != 0) return;
  g_terminal.saved = 1;
  std::atexit(RestoreTerminal);
  termios raw = g_terminal.mode;
  // ISIG is left alone, so Ctrl+C still raises SIGINT.
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

TerminalSession::~TerminalSession() {
  RestoreTerminal();
  g_terminal.saved = 0;
}

void Keyboard::Poll(int timeout_ms) {
  if (ended_) return;
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, timeout_ms);
  // A signal is not the end of input: WaitKey simply polls again.
  if (ready < 0 && errno == EINTR) return;
  if (ready <= 0) {
    if (ready < 0) ended_ = true;  // a closed or unusable standard input
    return;
  }
  // A hang-up goes on to read as well, which returns the bytes still queued or the 0 that marks
  // the end.
  if ((p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  unsigned char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n <= 0) {
    if (n == 0 || errno != EINTR) ended_ = true;
    return;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + n);
}

bool Keyboard::KeyWaiting() {
  if (buffer_.empty()) Poll(0);
  return !buffer_.empty();
}

std::optional<uint8_t> Keyboard::WaitKey() {
  while (buffer_.empty() && !ended_) Poll(-1);
  // Keys buffered before the end are still handed out; nullopt comes only once they are used up.
  if (buffer_.empty()) return std::nullopt;
  const uint8_t key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void ReadLine(Keyboard& keyboard, TextConsole& console) {
  while (const std::optional<uint8_t> key = keyboard.WaitKey()) {
    if (*key == '\r' || *key == '\n') break;
    // Terminals send either code for Backspace.
    if (*key == 8 || *key == 127) {
      console.EchoBackspace();
    } else if (*key >= 32 && *key < 127) {
      console.Echo(static_cast<char>(*key));
    }
  }
  console.EchoEnd();
}

}  // namespace nordax
