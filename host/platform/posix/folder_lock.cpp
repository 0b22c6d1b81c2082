#include "host/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/host_error.h"

namespace nordax {

void CheckWritableFolder(const std::string& folder) {
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    throw HostError("cannot write into " + folder + ": " + std::strerror(errno));
  }
}

// On the folder itself: the lock goes with the descriptor, so a run that
// ends any way at all gives it up.
FolderLock::FolderLock(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw HostError("cannot open " + folder + ": " + std::strerror(errno));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      throw HostError("another run is recording into " + folder +
                      "; record into an empty or new directory");
    }
    throw HostError("cannot lock " + folder + ": " + std::strerror(error));
  }
  held_ = fd;
}

FolderLock::~FolderLock() {
  if (held_ >= 0) close(static_cast<int>(held_));
}

}  // namespace nordax
