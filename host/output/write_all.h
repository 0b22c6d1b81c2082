#pragma once

#include <cstddef>

namespace nordax {

// Writes all `size` bytes to `fd`, going on after short writes and after
// interruptions by signals that do not stop the run (a stopping one throws).
// False with errno set when a write fails.
bool WriteAll(int fd, const void* data, size_t size);

}  // namespace nordax
