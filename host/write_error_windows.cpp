#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "host/windows_text.h"
#include "host/write_error.h"

namespace nordax {

int ErrnoOfWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

// The C runtime keeps Windows' own error of its last failed call.
int LastWriteError() {
  const int mapped = ErrnoOfWindowsError(_doserrno);
  return _doserrno != 0 && mapped != EIO ? mapped : errno;
}

}  // namespace nordax
