#include <io.h>

#include <cerrno>
#include <climits>

#include "host/output/write_all.h"
#include "host/stop_signal.h"
#include "host/windows_text.h"

namespace nordax {

// Windows' writes block until done; a stop is looked at before each piece,
// and cancels one that blocks (host/terminal/signals_windows.cpp). Written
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

}  // namespace nordax
