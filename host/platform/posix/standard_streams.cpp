/*
 * Points closed standard descriptors at /dev/null and reports whether output was closed.
 */
#include "host/platform/terminal.h"

#include <fcntl.h>
#include <unistd.h>

namespace nordax {

bool KeepStandardStreamsOpen() {
  bool output_closed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    output_closed |= fd == STDOUT_FILENO;
    // Ascending order matters: open takes the lowest free number, here `fd`.
    open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  return output_closed;
}

}  // namespace nordax
