#pragma once

namespace nordax {

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT set g_stop_signal
// (host/stop_signal.h) and wake a poll on StopWakeFd(), and cut short a
// blocking call (EINTR); a signal found ignored at the start stays ignored, as
// `nohup` and a shell's background jobs expect. SIGPIPE is ignored: a write to
// a pipe nobody reads fails with EPIPE, which the writer reports.
void CatchStopSignals();

// Readable once a stop signal has come; -1 before CatchStopSignals.
int StopWakeFd();

}  // namespace nordax
