#include <windows.h>

#include <cstdlib>

#include "host/environment.h"
#include "host/windows_text.h"

namespace nordax {

// Read in UTF-16, so a folder of any name is found.
std::string ProgramSearchPath() {
  const wchar_t* path = _wgetenv(L"PATH");
  return path != nullptr ? Utf8(path) : std::string();
}

TemporaryFiles FolderForTemporaryFiles() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  return {n > 0 && n <= MAX_PATH ? Utf8(folder) : std::string("."), "TEMP"};
}

}  // namespace nordax
