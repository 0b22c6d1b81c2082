#include "host/platform/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/platform/signals.h"

namespace nordax {

namespace {

// Until `fd` takes bytes again, or a stop signal comes.
void WaitWritable(int fd) {
  pollfd p[2] = {{fd, POLLOUT, 0}, {g_stop_wake_fd, POLLIN, 0}};
  poll(p, g_stop_wake_fd >= 0 ? 2 : 1, -1);
}

}  // namespace

// A stop signal is looked at before every write: one that came during a
// write cut short, or between two, ends the run here rather than leaving it
// blocked in the next write to a reader that has stopped reading. A
// descriptor that does not block waits in a poll that the signal wakes.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ThrowIfStopped();
    const ssize_t n = write(fd, bytes, size);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        WaitWritable(fd);
      } else if (errno != EINTR) {
        return false;
      }
      continue;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int LastWriteError() {
  return errno;
}

}  // namespace nordax
