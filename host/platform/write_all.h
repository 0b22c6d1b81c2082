#pragma once

#include <cstddef>

namespace nordax {

// Writes all `size` bytes to `fd`, going on after short writes and after
// interruptions by signals that do not stop the run (a stopping one throws).
// False with errno set when a write fails.
bool WriteAll(int fd, const void* data, size_t size);

// Why the last write failed, as errno names it. Windows' C runtime gives a
// full disk and a pipe whose reader has gone other numbers ("Bad file
// descriptor", "Invalid argument"); there they are told by Windows' own
// error, so that a message says what happened, as on Linux.
int LastWriteError();

}  // namespace nordax
