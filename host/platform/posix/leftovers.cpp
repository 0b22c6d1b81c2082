#include "host/platform/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "host/host_error.h"
#include "host/platform/process.h"
#include "host/platform/safe_file.h"

namespace nordax {
namespace {

bool Same(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the plain files in the folder open as `dir`, and closes it.
void EmptyAndClose(int dir) {
  DIR* entries = fdopendir(dir);
  if (entries == nullptr) {
    close(dir);
    return;
  }
  while (const dirent* e = readdir(entries)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") unlinkat(dirfd(entries), name.c_str(), 0);
  }
  closedir(entries);
}

// Whether the run that made `name`, open as `fd`, is gone: the process it
// names is, or no run holds its lock. A run that cannot lock cannot tell
// the second kind.
bool Abandoned(int fd, const char* name) {
  if (const long owner = LeftoverOwner(name); owner > 0) return ProcessGone(owner);
  return CanLockFiles() && flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Removes `name` in `dir` when no run holds it, and the name still leads to
// what was looked at.
void RemoveIfAbandoned(int dir, const char* name) {
  const int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  if (!Abandoned(fd, name) || fstat(fd, &opened) != 0 ||
      fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !Same(opened, named)) {
    close(fd);
    return;
  }
  if (S_ISDIR(opened.st_mode)) {
    const int inside = dup(fd);
    if (inside >= 0) EmptyAndClose(inside);
    unlinkat(dir, name, AT_REMOVEDIR);
  } else if (S_ISREG(opened.st_mode)) {
    unlinkat(dir, name, 0);
  }
  close(fd);
}

}  // namespace

void RemoveLeftovers(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> looked;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (!looked.insert(folder).second) return;
  }
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  const int listed = dup(dir);
  DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
  if (entries == nullptr && listed >= 0) close(listed);
  if (entries != nullptr) {
    while (const dirent* e = readdir(entries)) {
      if (IsLeftoverName(e->d_name)) RemoveIfAbandoned(dir, e->d_name);
    }
    closedir(entries);
  }
  close(dir);
}

bool HoldLeftover(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
         lstat(path.c_str(), &named) == 0 && Same(opened, named);
}

TemporaryFolder::TemporaryFolder(const std::string& pattern) {
  for (int attempt = 0; held_ < 0; ++attempt) {
    path_ = MakeTemporaryFolder(pattern);
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      rmdir(path_.c_str());
      throw HostError(std::strerror(error));
    }
    if (HoldLeftover(fd, path_) || attempt >= 10) {
      held_ = fd;
    } else {
      close(fd);
    }
  }
}

TemporaryFolder::~TemporaryFolder() {
  EmptyAndClose(static_cast<int>(held_));
  rmdir(path_.c_str());
}

}  // namespace nordax
