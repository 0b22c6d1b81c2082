#include <io.h>

#include <cstdio>

#include "host/platform/terminal.h"

namespace nordax {

// A program started without a stream (no console, none given) has no
// handle behind its descriptor.
bool KeepStandardStreamsOpen() {
  bool output_closed = false;
  std::FILE* const streams[] = {stdin, stdout, stderr};
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) >= 0) continue;
    output_closed |= fd == 1;
    [[maybe_unused]] std::FILE* reopened = std::freopen("NUL", fd == 0 ? "rb" : "wb", streams[fd]);
  }
  return output_closed;
}

}  // namespace nordax
