#pragma once

namespace nordax {

// This process's number, as other processes see it.
long OwnProcess();

// Whether this program can lock the files it makes (under node it cannot:
// its file locks are its own pretence).
bool CanLockFiles();

// Whether the process `pid` is known to be gone; false while it lives, or
// when that cannot be told.
bool ProcessGone(long pid);

}  // namespace nordax
