#include "host/platform/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/platform/signals.h"

namespace nordax {
namespace {

// The terminal's mode as found, and whether the show's mode is applied now:
// process-wide by nature, since there is one terminal, and shared with the
// handlers of SIGTSTP and SIGCONT. Everything here is async-signal-safe.
struct SavedTerminal {
  termios mode{};
  volatile sig_atomic_t raw = 0;         // the show's mode is applied; `mode` is what to put back
  volatile sig_atomic_t hideCursor = 0;  // pictures are drawn: no cursor in the show's mode
  volatile sig_atomic_t continued = 0;   // continuations after a stop
};
SavedTerminal g_terminal;

// The job signals' handlers found before a session took them over; there is
// one terminal, and one session at a time.
struct PreviousHandlers {
  bool handlesStop = false;
  struct sigaction stop {};
  struct sigaction resume {};
};
PreviousHandlers g_previous;

// A process in the background must not set the terminal's mode: that would
// stop it (SIGTTOU), and the terminal belongs to the foreground job.
bool InForeground() {
  return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Keys at once and without echo. The mode to put back is taken when the show's
// mode goes on, so a run started in the background and brought to the
// foreground puts back what the shell had then.
void WriteToTerminal(const char* text, size_t size) {
  if (isatty(STDOUT_FILENO) != 0) [[maybe_unused]]
    ssize_t n = write(STDOUT_FILENO, text, size);
}

void ApplyShowMode() {
  if (!InForeground()) return;
  if (g_terminal.hideCursor != 0) WriteToTerminal("\x1b[?25l", 6);
  if (g_terminal.raw == 0 && tcgetattr(STDIN_FILENO, &g_terminal.mode) != 0) return;
  termios raw = g_terminal.mode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) g_terminal.raw = 1;
}

void RestoreMode() {
  if (g_terminal.hideCursor != 0) WriteToTerminal("\x1b[0m\x1b[?25h", 10);
  if (g_terminal.raw == 0 || !InForeground()) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.mode);
  g_terminal.raw = 0;
}

extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  g_terminal.continued = g_terminal.continued + 1;
  ApplyShowMode();
  errno = saved_errno;
}

// Ctrl+Z: the terminal as found while stopped, the show's mode again after.
extern "C" void OnTerminalStop(int sig) {
  const int saved_errno = errno;
  RestoreMode();
  struct sigaction action {
  }, ours{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  // The shell may continue the job before this process has stopped (it
  // waits only for its own child, which may be a shell running us); that
  // SIGCONT waits here, held, and a stop now would discard it and leave us
  // stopped for good. So stop only when no SIGCONT has come yet.
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  if (sigismember(&pending, SIGCONT) == 0) raise(sig);  // stops here until continued
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  sigaction(sig, &ours, nullptr);
  ApplyShowMode();
  errno = saved_errno;
}

// The signals whose handlers touch the terminal, held off while this thread does.
class JobSignalsHeld {
 public:
  JobSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTSTP);
    sigaddset(&held, SIGCONT);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~JobSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

void HideCursorInShowMode(bool hide) {
  const JobSignalsHeld held;
  if (hide && g_terminal.hideCursor == 0) {
    g_terminal.hideCursor = 1;
    WriteToTerminal("\x1b[?25l", 6);
  } else if (!hide && g_terminal.hideCursor != 0) {
    WriteToTerminal("\x1b[0m\x1b[?25h", 10);
    g_terminal.hideCursor = 0;
  }
}

uint64_t TerminalContinuations() {
  return static_cast<uint64_t>(g_terminal.continued);
}

void RestoreTerminalAtOnce() {
  RestoreMode();
  if (isatty(STDOUT_FILENO) != 0) {
    static constexpr char kReset[] = "\x1b[0m";
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  }
}

TerminalSession::TerminalSession() {
  if (isatty(STDIN_FILENO) == 0) return;
  active_ = true;
  const JobSignalsHeld held;
  // SA_RESTART: a stop and a continue must not fail a write in progress.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGCONT);
  action.sa_flags = SA_RESTART;
  // A shell without job control starts its commands with SIGTSTP ignored.
  struct sigaction found {};
  if (sigaction(SIGTSTP, nullptr, &found) == 0 && found.sa_handler != SIG_IGN) {
    action.sa_handler = OnTerminalStop;
    sigaction(SIGTSTP, &action, &g_previous.stop);
    g_previous.handlesStop = true;
  }
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, &g_previous.resume);
  ApplyShowMode();
}

TerminalSession::~TerminalSession() {
  if (!active_) return;
  {
    const JobSignalsHeld held;
    RestoreMode();
    if (g_previous.handlesStop) sigaction(SIGTSTP, &g_previous.stop, nullptr);
    sigaction(SIGCONT, &g_previous.resume, nullptr);
  }
  if (isatty(STDOUT_FILENO) != 0) {
    static constexpr char kReset[] = "\x1b[0m";
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  }
}

void Keyboard::Poll(int timeout_ms) {
  if (ended_) return;
  // A stop signal wakes a wait for a key.
  pollfd p[2] = {{fd_, POLLIN, 0}, {StopWakeFd(), POLLIN, 0}};
  const int ready = poll(p, p[1].fd >= 0 ? 2 : 1, timeout_ms);
  ThrowIfStopped();
  if (ready < 0 && errno == EINTR) return;
  if (ready <= 0) {
    if (ready < 0) ended_ = true;  // a closed or unusable standard input
    return;
  }
  if ((p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  unsigned char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n <= 0) {
    if (n == 0 || errno != EINTR) ended_ = true;
    return;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + n);
}

}  // namespace nordax
