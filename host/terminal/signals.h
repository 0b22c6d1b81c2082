#pragma once

namespace nordax {

// From now on the stop signals (host/stop_signal.h: SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and the others whose default ends the program) set g_stop_signal
// and wake a poll on StopWakeFd(), and cut short a blocking call (EINTR); a
// signal found ignored at the start stays ignored, as `nohup` and a shell's
// background jobs expect. SIGPIPE and SIGXFSZ are ignored: a write to a pipe
// nobody reads fails with EPIPE, one past a file-size limit with EFBIG, and
// the writer reports it.
void CatchStopSignals();

// Readable once a stop signal has come; -1 before CatchStopSignals.
int StopWakeFd();

}  // namespace nordax
