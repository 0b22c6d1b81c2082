// On Windows what a live run uses is open in it: a file or folder that can
// be opened with no sharing at all is held by no run.
#include <windows.h>

#include <mutex>
#include <set>
#include <string>

#include "host/host_error.h"
#include "host/platform/leftovers.h"
#include "host/platform/safe_file.h"
#include "host/platform/windows/windows_text.h"

namespace nordax {
namespace {

// Open with no sharing, or nothing when some process has it open. A file
// so opened goes when the handle closes.
HANDLE OpenAlone(const std::wstring& path, bool folder) {
  return CreateFileW(path.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                     folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// The plain files in a folder, and then the folder.
void RemoveFolder(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW((path + L"\\" + found.cFileName).c_str());
      }
    } while (FindNextFileW(find, &found) != 0);
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

void RemoveIfAbandoned(const std::wstring& path, bool folder) {
  const HANDLE alone = OpenAlone(path, folder);
  if (alone == INVALID_HANDLE_VALUE) return;
  CloseHandle(alone);
  if (folder) RemoveFolder(path);
}

}  // namespace

void RemoveLeftovers(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> looked;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (!looked.insert(folder).second) return;
  }
  std::wstring dir = Wide(folder);
  if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/' && dir.back() != L':') dir += L'\\';
  WIN32_FIND_DATAW found{};
  const HANDLE find = FindFirstFileW((dir + L".*.nordax-*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsLeftoverName(Utf8(found.cFileName))) continue;
    RemoveIfAbandoned(dir + found.cFileName,
                      (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(find, &found) != 0);
  FindClose(find);
}

bool HoldLeftover(int /*fd*/, const std::string& /*path*/) {
  return true;
}

// Held by a handle that lets others read and write what is in it, never
// remove it.
TemporaryFolder::TemporaryFolder(const std::string& pattern) : path_(MakeTemporaryFolder(pattern)) {
  const HANDLE held =
      CreateFileW(Wide(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    const std::string reason = LastErrorText();
    RemoveDirectoryW(Wide(path_).c_str());
    throw HostError(reason);
  }
  held_ = reinterpret_cast<intptr_t>(held);
}

TemporaryFolder::~TemporaryFolder() {
  CloseHandle(reinterpret_cast<HANDLE>(held_));
  RemoveFolder(Wide(path_));
}

}  // namespace nordax
