/*
 * Loops over write, stepping past what each call accepted; a size of zero returns true without a
 * call.
 */
#include "host/output/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "host/stop_signal.h"

namespace nordax {

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0) {
      if (errno != EINTR) return false;
      // Nothing was written before the interruption, so retrying repeats no bytes.
      ThrowIfStopped();
      continue;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace nordax
