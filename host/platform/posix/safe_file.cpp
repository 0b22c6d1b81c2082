#include "host/platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "host/host_error.h"
#include "host/platform/leftovers.h"
#include "host/platform/process.h"
#include "host/platform/signals.h"
#include "host/platform/write_all.h"

#ifdef __EMSCRIPTEN__
#include "host/platform/posix/node_files.h"
#endif

namespace nordax {
namespace {

constexpr int kFifoWaitMs = 2000;
constexpr int kFifoRetryMs = 10;
constexpr int kMaxLinks = 40;

[[noreturn]] void Cannot(const std::string& path, const std::string& reason) {
  throw HostError("cannot write " + path + ": " + reason);
}

struct DirAndName {
  std::string dir;
  std::string name;
};

DirAndName Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where a path leads once every symbolic link is followed: to a name that may
// not exist yet. A link into /proc leads to a file of some process, which is
// written through the link itself; one of this process's own open files
// (/dev/stdout, /dev/fd/N) is written through its descriptor, so that what
// goes there and what the program writes to it anyway stay in order.
struct Destination {
  int error = 0;
  std::string path;
  bool throughProc = false;
  int ownFd = -1;  // through /proc: the descriptor of ours it names, if it does
  bool exists = false;
  struct stat info {};  // the destination itself, when it exists
};

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Destination Failed(int error) {
  Destination d;
  d.error = error;
  return d;
}

Destination Follow(const std::string& path) {
  Destination d;
  std::string at = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    const DirAndName parts = Split(at);
    char* real = realpath(parts.dir.c_str(), nullptr);
    if (real == nullptr) return Failed(errno);
    const std::string dir = real;
    std::free(real);
    if (dir == "/proc" || dir.starts_with("/proc/")) {
      d.path = path;
      d.throughProc = true;
      if (dir == "/proc/" + std::to_string(OwnProcess()) + "/fd" && IsNumber(parts.name)) {
        d.ownFd = std::stoi(parts.name);
      }
      return d;
    }
    d.path = parts.name.empty() ? dir : (dir == "/" ? "" : dir) + "/" + parts.name;
    if (lstat(d.path.c_str(), &d.info) != 0) {
      if (errno != ENOENT) return Failed(errno);
      return d;
    }
    d.exists = true;
    if (!S_ISLNK(d.info.st_mode)) return d;
    d.exists = false;
    char link[PATH_MAX];
    const ssize_t n = readlink(d.path.c_str(), link, sizeof link);
    if (n < 0) return Failed(errno);
    if (static_cast<size_t>(n) == sizeof link) return Failed(ENAMETOOLONG);
    const std::string to(link, static_cast<size_t>(n));
    if (to.starts_with('/')) {
      at = to;
    } else {
      at = dir;
      at += '/';
      at += to;
    }
  }
  return Failed(ELOOP);
}

mode_t ProcessUmask() {
#ifdef __EMSCRIPTEN__
  // Under node the C library's umask is its own, not the process's; a page
  // has none, so it takes the usual 022 (18).
  return static_cast<mode_t>(
      EM_ASM_INT({ return typeof process == 'object' ? process.umask() : 18; }));
#else
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
#endif
}

// Opens `target` for writing without waiting for a reader: -1 with ENXIO
// when it is a FIFO that none has open. Under node, a descriptor of node's.
int OpenWithoutWaiting(const std::string& target) {
#ifdef __EMSCRIPTEN__
  return NodeOpenForWriting(target);
#else
  return open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
#endif
}

mode_t NewFileMode() {
  return 0666 & ~ProcessUmask();
}

void SleepMs(int ms) {
  const timespec pause{0, static_cast<long>(ms) * 1'000'000};
  nanosleep(&pause, nullptr);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  const Destination d = Follow(path_);
  if (d.error != 0) Cannot(path_, std::strerror(d.error));
  if (d.throughProc && d.ownFd >= 0) {
    if (!OpenAtStart(d.ownFd))
      Cannot(path_, "descriptor " + std::to_string(d.ownFd) + " is not open");
    inPlace_ = true;
    target_ = writingPath_ = path_;
#ifdef __EMSCRIPTEN__
    // Node's own descriptor, which the program's output shares: it stays
    // open after the run.
    fd_ = d.ownFd;
    closes_ = false;
#else
    fd_ = fcntl(d.ownFd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) Cannot(path_, std::strerror(errno));
#endif
    ProbeInPlace();
    return;
  }
  if (d.throughProc) {
    struct stat info {};
    const bool known = stat(path_.c_str(), &info) == 0;
    OpenInPlace(path_, known && S_ISFIFO(info.st_mode));
    return;
  }
  if (d.exists && S_ISDIR(d.info.st_mode)) Cannot(path_, std::strerror(EISDIR));
  if (d.exists && !S_ISREG(d.info.st_mode)) {
    OpenInPlace(d.path, S_ISFIFO(d.info.st_mode));
    return;
  }
  // A file its owner keeps from being written is not replaced either.
  if (d.exists && access(d.path.c_str(), W_OK) != 0) Cannot(path_, std::strerror(errno));
  OpenBeside(d.path, d.exists, d.info.st_mode & 07777, d.info.st_uid, d.info.st_gid);
}

// O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of
// blocking in open; it is tried again for a while, then given up.
void OutputFile::OpenInPlace(const std::string& target, bool is_fifo) {
  inPlace_ = true;
  target_ = writingPath_ = target;
  for (int waited_ms = 0;;) {
    fd_ = OpenWithoutWaiting(target);
    if (fd_ >= 0) break;
    if (errno == EINTR) {
      ThrowIfStopped();
      continue;
    }
    if (errno != ENXIO || !is_fifo) Cannot(path_, std::strerror(errno));
    if (waited_ms >= kFifoWaitMs) {
      Cannot(path_, "no process reads from this FIFO (waited " +
                        std::to_string(kFifoWaitMs / 1000) + " s)");
    }
    ThrowIfStopped();
    SleepMs(kFifoRetryMs);
    waited_ms += kFifoRetryMs;
  }
#ifndef __EMSCRIPTEN__
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#endif
  ProbeInPlace();
}

// A write of no bytes reaches the device and writes nothing: one that can
// take no byte at all (/dev/full, a descriptor open only for reading) says
// so now, before the show, rather than after it.
void OutputFile::ProbeInPlace() {
  if (!Write("", 0) && errno != EINTR) Cannot(path_, std::strerror(errno));
}

void OutputFile::OpenBeside(const std::string& target, bool exists, unsigned mode, unsigned uid,
                            unsigned gid) {
  target_ = target;
  const DirAndName parts = Split(target);
  RemoveLeftovers(parts.dir);
  // Held locked from the start, so that a sweep of another run leaves it.
  for (int attempt = 0; fd_ < 0; ++attempt) {
    writingPath_ = LeftoverPattern(parts.dir, parts.name);
    fd_ = mkostemp(writingPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      const int error = errno;
      writingPath_.clear();
      Cannot(path_, "cannot make a file in " + parts.dir + ": " + std::strerror(error));
    }
    if (!HoldLeftover(fd_, writingPath_) && attempt < 10) {
      close(fd_);
      fd_ = -1;
    }
  }
  if (exists) {
    // The owner can only be kept by root or by the owner itself; either is fine.
    [[maybe_unused]] const int kept = fchown(fd_, uid, gid);
    fchmod(fd_, static_cast<mode_t>(mode));
  } else {
    fchmod(fd_, NewFileMode());
  }
}

OutputFile::~OutputFile() {
  if (!inPlace_ && !committed_ && !writingPath_.empty()) unlink(writingPath_.c_str());
  if (fd_ >= 0) CloseDescriptor();
  Settle();
}

bool OutputFile::Write(const void* data, size_t size) {
#ifdef __EMSCRIPTEN__
  if (inPlace_) return NodeWriteAll(fd_, data, size);
#endif
  if (size == 0) return write(fd_, data, 0) >= 0;
  return WriteAll(fd_, data, size);
}

bool OutputFile::CloseDescriptor() {
  const int fd = std::exchange(fd_, -1);
  if (!closes_) return true;
#ifdef __EMSCRIPTEN__
  if (inPlace_) return NodeClose(fd);
#endif
  return close(fd) == 0 || errno == EINTR;
}

// A second name for what the target holds now, beside it, so that a commit
// can be taken back; empty when there is nothing there or no link can be
// made. It is held locked (oldFd_) until it is let go.
std::string OutputFile::KeepOld() {
  struct stat info {};
  if (lstat(target_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  const DirAndName parts = Split(target_);
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string old = LeftoverPattern(parts.dir, parts.name);
    const int fd = mkostemp(old.data(), O_CLOEXEC);
    if (fd < 0) return {};
    close(fd);
    unlink(old.c_str());
    if (link(target_.c_str(), old.c_str()) != 0) {
      if (errno != EEXIST) return {};
      continue;
    }
    // The target may be written (it was looked at), so it may be opened so.
    oldFd_ = open(old.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (oldFd_ >= 0 && HoldLeftover(oldFd_, old)) return old;
    if (oldFd_ >= 0) close(oldFd_);
    oldFd_ = -1;
  }
  return {};
}

// The bytes reach the disk before the name does, and the name before the
// run says it ended well: a power cut right after can cost the new file,
// never the old one.
void OutputFile::Commit(Durability durability) {
  if (committed_) return;
  if (inPlace_) {
    if (fd_ >= 0 && !CloseDescriptor()) Cannot(path_, std::strerror(errno));
    committed_ = true;
    return;
  }
  if (durability == Durability::kNow && fsync(fd_) != 0) Cannot(path_, std::strerror(errno));
  struct stat info {};
  hadOld_ = lstat(target_.c_str(), &info) == 0;
  oldPath_ = KeepOld();
  if (rename(writingPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Settle();
    Cannot(path_, std::strerror(error));
  }
  committed_ = true;
  // The lock on the temporary name goes with it: the file has its own now.
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0 && errno != EINTR) Cannot(path_, std::strerror(errno));
  if (durability == Durability::kNow) SyncFolder(Split(target_).dir);
}

// link() takes a name only while it is free, and follows no link there.
bool OutputFile::CommitAsNew() {
  if (committed_ || inPlace_) return !inPlace_;
  if (fsync(fd_) != 0) Cannot(path_, std::strerror(errno));
  if (link(writingPath_.c_str(), path_.c_str()) != 0) {
    if (errno == EEXIST) return false;
    Cannot(path_, std::strerror(errno));
  }
  unlink(writingPath_.c_str());
  committed_ = true;
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0 && errno != EINTR) Cannot(path_, std::strerror(errno));
  SyncFolder(Split(path_).dir);
  return true;
}

void OutputFile::Revert() {
  if (!committed_ || inPlace_) return;
  if (!oldPath_.empty()) {
    rename(oldPath_.c_str(), target_.c_str());
    oldPath_.clear();
  } else if (!hadOld_) {
    unlink(target_.c_str());
  }
  committed_ = false;
  writingPath_.clear();
  Settle();
  SyncFolder(Split(target_).dir);
}

void OutputFile::Settle() {
  if (!oldPath_.empty()) unlink(oldPath_.c_str());
  oldPath_.clear();
  if (oldFd_ >= 0) close(oldFd_);
  oldFd_ = -1;
}

void SyncFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

void FlushFolder(const std::string& folder) {
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) throw HostError("cannot flush " + folder + ": " + std::strerror(errno));
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const int flushed = syncfs(dir);
#else
  sync();
  const int flushed = 0;
#endif
  const int error = errno;
  if (flushed != 0 || fsync(dir) != 0) {
    close(dir);
    throw HostError("cannot flush " + folder + ": " + std::strerror(flushed != 0 ? error : errno));
  }
  close(dir);
}

bool SameOpenFile(int a, int b) {
  struct stat sa {
  }, sb{};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string MakeTemporaryFolder(const std::string& pattern) {
  std::string folder = pattern;
  if (mkdtemp(folder.data()) == nullptr) throw HostError(std::strerror(errno));
  return folder;
}

}  // namespace nordax
