#pragma once

#include <csignal>

namespace nordax {

// The number of a signal that ends the program (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) once one has come; 0 until then. Its handler only notes it: the
// run unwinds from its next safe point (a wait, a copy, a key test, a frame,
// a line read, a write the signal cut short), so that every output is
// completed or removed, ffmpeg is stopped and the terminal is put back before
// the program ends with 128 + the signal.
inline volatile std::sig_atomic_t g_stop_signal = 0;
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Thrown from a safe point once a stop signal has come.
struct Stopped {
  int signal;
};

inline void ThrowIfStopped() {
  if (const int signal = g_stop_signal; signal != 0) throw Stopped{signal};
}

}  // namespace nordax
