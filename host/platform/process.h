#pragma once

namespace nordax {

// This process's number, as other processes see it.
long OwnProcess();

// Whether this program can lock the files it makes (under node it cannot:
// its file locks are its own pretence).
bool CanLockFiles();

// Whether the descriptor `fd` was open when the program started: one its
// caller handed it (/dev/fd/N names it), not one the program made since.
// Under node only standard input, output and error can be told so.
bool OpenAtStart(int fd);

// Whether the process `pid` is known to be gone; false while it lives, or
// when that cannot be told.
bool ProcessGone(long pid);

}  // namespace nordax
