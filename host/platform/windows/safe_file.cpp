// The safe output file on Windows: a temporary file beside the target, moved
// over it with MoveFileExW (replace, write-through); devices such as NUL and
// CON written in place.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "host/host_error.h"
#include "host/platform/leftovers.h"
#include "host/platform/safe_file.h"
#include "host/platform/windows/windows_text.h"
#include "host/platform/write_all.h"

namespace nordax {
namespace {

constexpr size_t kMaxTemporaryStem = 200;

[[noreturn]] void Cannot(const std::string& path, const std::string& reason) {
  throw HostError("cannot write " + path + ": " + reason);
}

struct DirAndName {
  std::string dir;
  std::string name;
};

DirAndName Split(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    const size_t colon = path.find(':');  // C:name is in C:'s current folder
    if (colon == 1) return {path.substr(0, 2), path.substr(2)};
    return {".", path};
  }
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A device of every folder (NUL, CON, COM1, ...: with any extension, any
// case) or one named through \\.\ is written in place.
bool IsDevice(const std::string& path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return true;
  std::string stem = Split(path).name;
  stem = stem.substr(0, stem.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
  for (const char* device : {"NUL", "CON", "PRN", "AUX", "CONOUT$"}) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// Six letters or digits, different from run to run and call to call.
std::string UniqueSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}() ^ GetCurrentProcessId());
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

std::string TemporaryName(const DirAndName& parts) {
  std::string name = parts.dir;
  if (!name.empty() && name.back() != '/' && name.back() != '\\' && name.back() != ':') {
    name += '\\';
  }
  return name + "." + parts.name.substr(0, kMaxTemporaryStem) + ".nordax-" + UniqueSuffix();
}

// A descriptor for a handle opened for writing.
int Descriptor(HANDLE handle) {
  return _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  target_ = path_;
  if (IsDevice(path_)) {
    inPlace_ = true;
    writingPath_ = path_;
    const HANDLE device =
        CreateFileW(Wide(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) Cannot(path_, LastErrorText());
    fd_ = Descriptor(device);
    ProbeInPlace();
    return;
  }
  const DWORD attributes = GetFileAttributesW(Wide(path_).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Cannot(path_, "Is a directory");
  // A file its owner keeps from being written is not replaced either.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) Cannot(path_, "Permission denied");
  const DirAndName parts = Split(path_);
  RemoveLeftovers(parts.dir);
  for (int attempt = 0; attempt < 100; ++attempt) {
    writingPath_ = TemporaryName(parts);
    // Shared for writing: ffmpeg opens the temporary file by its name too.
    const HANDLE file = CreateFileW(Wide(writingPath_).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      fd_ = Descriptor(file);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  const std::string reason = LastErrorText();
  writingPath_.clear();
  Cannot(path_, "cannot make a file in " + parts.dir + ": " + reason);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) _close(fd_);
  if (!inPlace_ && !committed_ && !writingPath_.empty()) DeleteFileW(Wide(writingPath_).c_str());
  Settle();
}

// A write of no bytes: a descriptor that cannot be written says so now.
void OutputFile::ProbeInPlace() {
  if (_write(fd_, "", 0) < 0) Cannot(path_, std::strerror(errno));
}

bool OutputFile::Write(const void* data, size_t size) {
  return WriteAll(fd_, data, size);
}

// A second name for what the target holds now (a hard link), so that a
// commit can be taken back; empty when there is nothing there or no link
// can be made (a file system without links: the commit then cannot be
// taken back, as a rename over it could not be either).
// Once the new file has taken the target's place it is held open (oldFd_)
// until it is let go, which keeps it from a sweep of another run
// (RemoveLeftovers); before, a handle on it would keep the target from
// being replaced.
std::string OutputFile::KeepOld() {
  const DWORD attributes = GetFileAttributesW(Wide(target_).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {};
  }
  const DirAndName parts = Split(target_);
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string old = TemporaryName(parts);
    if (CreateHardLinkW(Wide(old).c_str(), Wide(target_).c_str(), nullptr) != 0) return old;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// The bytes reach the disk before the name does (and the move is written
// through): a power cut right after can cost the new file, never the old.
// Windows has no flush of a whole file system for everyone: each file is
// flushed as it goes, kLater or not.
void OutputFile::Commit(Durability /*durability*/) {
  if (committed_) return;
  if (fd_ >= 0 && !inPlace_ &&
      FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_))) == 0) {
    Cannot(path_, LastErrorText());
  }
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && _close(fd) != 0) Cannot(path_, std::strerror(errno));
  if (!inPlace_) {
    hadOld_ = GetFileAttributesW(Wide(target_).c_str()) != INVALID_FILE_ATTRIBUTES;
    oldPath_ = KeepOld();
    if (MoveFileExW(Wide(writingPath_).c_str(), Wide(target_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
      const std::string reason = LastErrorText();
      Settle();
      Cannot(path_, reason);
    }
    if (!oldPath_.empty()) {
      const HANDLE held = CreateFileW(Wide(oldPath_).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (held != INVALID_HANDLE_VALUE) {
        oldFd_ = _open_osfhandle(reinterpret_cast<intptr_t>(held), _O_RDONLY | _O_BINARY);
      }
    }
  }
  committed_ = true;
}

// Without MOVEFILE_REPLACE_EXISTING the move takes a free name only, and
// replaces no link.
bool OutputFile::CommitAsNew() {
  if (committed_ || inPlace_) return !inPlace_;
  if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd_))) == 0) {
    Cannot(path_, LastErrorText());
  }
  const int fd = std::exchange(fd_, -1);
  if (_close(fd) != 0) Cannot(path_, std::strerror(errno));
  if (MoveFileExW(Wide(writingPath_).c_str(), Wide(path_).c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    Cannot(path_, LastErrorText());
  }
  committed_ = true;
  return true;
}

void OutputFile::Revert() {
  if (!committed_ || inPlace_) return;
  if (!oldPath_.empty()) {
    if (oldFd_ >= 0) _close(oldFd_);
    oldFd_ = -1;
    MoveFileExW(Wide(oldPath_).c_str(), Wide(target_).c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    oldPath_.clear();
  } else if (!hadOld_) {
    DeleteFileW(Wide(target_).c_str());
  }
  committed_ = false;
  writingPath_.clear();
}

void OutputFile::Settle() {
  if (oldFd_ >= 0) _close(oldFd_);
  oldFd_ = -1;
  if (!oldPath_.empty()) DeleteFileW(Wide(oldPath_).c_str());
  oldPath_.clear();
}

// MoveFileExW writes its move through already.
void SyncFolder(const std::string& /*folder*/) {}
void FlushFolder(const std::string& /*folder*/) {}

// By volume and file index: the C runtime's st_ino is always 0 here.
bool SameOpenFile(int a, int b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  const auto handle = [](int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); };
  return GetFileInformationByHandle(handle(a), &ia) != 0 &&
         GetFileInformationByHandle(handle(b), &ib) != 0 &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

std::string MakeTemporaryFolder(const std::string& pattern) {
  const std::string stem = pattern.substr(0, pattern.size() - 6);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string folder = stem + UniqueSuffix();
    if (CreateDirectoryW(Wide(folder).c_str(), nullptr) != 0) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw HostError(LastErrorText());
}

}  // namespace nordax
