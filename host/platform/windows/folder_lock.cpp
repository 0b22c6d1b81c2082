// Folders are locked on Windows by a file in them that nobody else may open
// while we hold it, removed when its handle closes however the run ends.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "host/host_error.h"
#include "host/platform/folder_lock.h"
#include "host/platform/windows/windows_text.h"

namespace nordax {
void CheckWritableFolder(const std::string& folder) {
  if (_waccess(Wide(folder).c_str(), 2) != 0) {
    throw HostError("cannot write into " + folder + ": " + std::strerror(errno));
  }
}

FolderLock::FolderLock(const std::string& folder) {
  const std::wstring name = Wide(folder + "\\.nordax-recording");
  const HANDLE file = CreateFileW(
      name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_SHARING_VIOLATION) {
      throw HostError("another run is recording into " + folder +
                      "; record into an empty or new directory");
    }
    throw HostError("cannot lock " + folder + ": " + LastErrorText());
  }
  held_ = reinterpret_cast<intptr_t>(file);
}

FolderLock::~FolderLock() {
  if (held_ != -1) CloseHandle(reinterpret_cast<HANDLE>(held_));
}

}  // namespace nordax
