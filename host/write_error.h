#pragma once

namespace nordax {

// Why the last write failed, as errno names it. Windows' C runtime gives a
// full disk and a pipe whose reader has gone other numbers ("Bad file
// descriptor", "Invalid argument"); there they are told by Windows' own
// error, so that a message says what happened, as on Linux.
int LastWriteError();

}  // namespace nordax
