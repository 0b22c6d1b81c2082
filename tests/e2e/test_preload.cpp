// Loaded with LD_PRELOAD by the fault test, it changes nothing unless asked:
//
// - NORDAX_TEST_FAIL_ALIGNED_SIZE: aligned_alloc of that size fails, as a
//   heap that has run out would, so that a work buffer cannot be had at a
//   chosen place in the show;
// - NORDAX_TEST_SYNC_LOG: every fsync and rename is noted in that file, in
//   order ("fsync PATH", "rename FROM TO"), to show what reaches the disk
//   before what.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Note(const std::string& line) {
  static const char* log = std::getenv("NORDAX_TEST_SYNC_LOG");
  if (log == nullptr) return;
  const int saved_errno = errno;
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
    close(fd);
  }
  errno = saved_errno;
}

std::string PathOf(int fd) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "?";
}

}  // namespace

extern "C" void* aligned_alloc(size_t alignment, size_t size) {
  static const auto real = Next<void* (*)(size_t, size_t)>("aligned_alloc");
  static const char* failing = std::getenv("NORDAX_TEST_FAIL_ALIGNED_SIZE");
  if (failing != nullptr && std::strtoul(failing, nullptr, 10) == size) {
    errno = ENOMEM;
    return nullptr;
  }
  return real(alignment, size);
}

extern "C" int fsync(int fd) {
  static const auto real = Next<int (*)(int)>("fsync");
  const int result = real(fd);
  Note("fsync " + PathOf(fd));
  return result;
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = Next<int (*)(const char*, const char*)>("rename");
  const int result = real(from, to);
  Note(std::string("rename ") + from + " " + to);
  return result;
}
