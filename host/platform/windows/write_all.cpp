#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/platform/signals.h"
#include "host/platform/windows/windows_text.h"
#include "host/platform/write_all.h"

namespace nordax {

// Windows' writes block until done; a stop is looked at before each piece,
// and cancels one that blocks (platform/windows/signals.cpp). Written
// by WriteFile itself, whose error says what happened (a full disk, a reader
// gone) where the C runtime's would not.
bool WriteAll(int fd, const void* data, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ThrowIfStopped();
    const auto piece = static_cast<DWORD>(size < (1u << 20) ? size : (1u << 20));
    DWORD written = 0;
    if (WriteFile(handle, bytes, piece, &written, nullptr) == 0) {
      const DWORD error = GetLastError();
      ThrowIfStopped();  // a stop cancels a write that blocks
      if (error == ERROR_OPERATION_ABORTED) continue;
      errno = ErrnoOfWindowsError(error);
      return false;
    }
    bytes += written;
    size -= written;
  }
  return true;
}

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
