#include "host/platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <pthread.h>
#include <cerrno>

#include <csignal>

namespace nordax {
namespace {

constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPROF};

// Read end and write end; the handler writes a byte and nobody reads it, so
// the read end stays readable for every later poll.
int g_wake[2] = {-1, -1};

extern "C" void OnStopSignal(int sig) {
  if (g_stop_signal == 0) g_stop_signal = sig;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_wake[1], &byte, 1);
  errno = saved_errno;
}

}  // namespace

void CatchStopSignals() {
  if (g_wake[0] >= 0) return;
  if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;

  g_stop_wake_fd = g_wake[0];
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // A file-size limit fails the write (EFBIG), which says so, as a full disk does.
  sigaction(SIGXFSZ, &ignore, nullptr);

  // No SA_RESTART: a write or wait that blocks returns EINTR and its caller
  // looks at the signal.
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  for (const int sig : kStopSignals) {
    struct sigaction found {};
    if (sigaction(sig, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
    sigaction(sig, &stop, nullptr);
  }
}

int StopWakeFd() {
  return g_wake[0];
}

StopSignalsHeld::StopSignalsHeld() {
  static_assert(sizeof(sigset_t) <= sizeof before_);
  sigset_t stops;
  sigemptyset(&stops);
  for (const int sig : kStopSignals) sigaddset(&stops, sig);
  pthread_sigmask(SIG_BLOCK, &stops, reinterpret_cast<sigset_t*>(before_));
}

StopSignalsHeld::~StopSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(before_), nullptr);
}

}  // namespace nordax
