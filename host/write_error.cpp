/*
 * Hands back errno untouched, so call it before another call overwrites it.
 */
#include "host/write_error.h"

#include <cerrno>

namespace nordax {

int LastWriteError() {
  return errno;
}

}  // namespace nordax
