#pragma once

#include <csignal>

namespace nordax {

// The number of a signal that ends the program (those below) once one has
// come; 0 until then. Its handler only notes it: the
// run unwinds from its next safe point (a wait, a copy, a key test, a frame,
// a line read, a write the signal cut short), so that every output is
// completed or removed, ffmpeg is stopped and the terminal is put back before
// the program ends with 128 + the signal.
inline volatile std::sig_atomic_t g_stop_signal = 0;
// Every signal whose default would end the program and that a user or a
// limit may send: each ends it the same way, outputs removed and the
// terminal put back (a file-size limit, SIGXFSZ, is ignored instead: the
// write then fails as on a full disk).
#ifdef _WIN32
// Windows sends none of these: its console's events (Ctrl+C, Ctrl+Break, the
// console closed, logoff, shutdown) stand for SIGINT, SIGQUIT and SIGHUP
// (host/terminal/signals_windows.cpp), so they end the run with the same
// codes. SIGHUP and SIGQUIT keep their numbers there.
inline constexpr int kSigHup = 1;
inline constexpr int kSigQuit = 3;
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM};
#else
inline constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                       SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPROF};
#endif
// Readable once a stop signal has come, so that a poll wakes for it; -1
// before the signals are caught (host/terminal/signals.h).
inline int g_stop_wake_fd = -1;

// Thrown from a safe point once a stop signal has come.
struct Stopped {
  int signal;
};

inline void ThrowIfStopped() {
  if (const int signal = g_stop_signal; signal != 0) throw Stopped{signal};
}

}  // namespace nordax
