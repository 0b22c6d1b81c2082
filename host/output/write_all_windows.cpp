#include <io.h>

#include <cerrno>
#include <climits>

#include "host/output/write_all.h"
#include "host/stop_signal.h"

namespace nordax {

// Windows' writes block until done; a stop is looked at before each piece,
// and cancels one that blocks (host/terminal/signals_windows.cpp).
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ThrowIfStopped();
    const auto piece = static_cast<unsigned>(size < (1u << 20) ? size : (1u << 20));
    const int n = _write(fd, bytes, piece);
    if (n < 0) {
      ThrowIfStopped();  // a stop cancels a write that blocks
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace nordax
