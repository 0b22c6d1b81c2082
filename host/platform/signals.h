#pragma once

#include <csignal>

namespace nordax {

// The number of a signal that ends the program once one has come; 0 until
// then. Its handler only notes it: the run unwinds from its next safe point
// (a wait, a copy, a key test, a frame, a line read, a write the signal cut
// short), so that every output is completed or removed, ffmpeg is stopped
// and the terminal is put back before the program ends with 128 + the
// signal.
//
// The stop signals are every signal whose default would end the program and
// that a user or a limit may send (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPROF): each ends it the same way.
// Windows sends none but SIGINT and SIGTERM; its console's events (Ctrl+C,
// Ctrl+Break, the console closed, logoff, shutdown) stand for SIGINT, SIGQUIT
// (3) and SIGHUP (1) there, so they end the run with the same codes.
inline volatile std::sig_atomic_t g_stop_signal = 0;
// Readable once a stop signal has come, so that a poll wakes for it; -1
// before the signals are caught.
inline int g_stop_wake_fd = -1;

// From now on the stop signals set g_stop_signal and wake a poll on
// StopWakeFd(), and cut short a blocking call (EINTR); a signal found ignored
// at the start stays ignored, as `nohup` and a shell's background jobs
// expect. SIGPIPE and SIGXFSZ are ignored: a write to a pipe nobody reads
// fails with EPIPE, one past a file-size limit with EFBIG, and the writer
// reports it.
void CatchStopSignals();

// Readable once a stop signal has come; -1 before CatchStopSignals.
int StopWakeFd();

// While it lives, the stop signals wait in this thread, so that the threads
// it starts never take them: they reach the thread that runs the show.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  unsigned char before_[128];  // the thread's signal mask as it was
};

// Thrown from a safe point once a stop signal has come.
struct Stopped {
  int signal;
};

inline void ThrowIfStopped() {
  if (const int signal = g_stop_signal; signal != 0) throw Stopped{signal};
}

}  // namespace nordax
