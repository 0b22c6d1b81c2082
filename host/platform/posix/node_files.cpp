#include "host/platform/posix/node_files.h"

#include <emscripten.h>

#include <cerrno>

// Node's errors carry the system's error number, negated; the C library
// here numbers its errors its own way.
// clang-format off
EM_JS(int, nordax_node_open_for_writing, (const char* path), {
  const fs = require('fs');
  const c = fs.constants;
  try {
    return fs.openSync(UTF8ToString(path), c.O_WRONLY | c.O_NOCTTY | c.O_NONBLOCK);
  } catch (e) {
    return typeof e.errno === 'number' && e.errno < 0 ? e.errno - 1000 : -1005;
  }
});
EM_JS(int, nordax_node_write_all, (int fd, const void* data, int size), {
  const fs = require('fs');
  // A descriptor that does not block is given a millisecond when full.
  const pause = new Int32Array(new SharedArrayBuffer(4));
  let at = 0;
  do {
    try {
      at += fs.writeSync(fd, HEAPU8, data + at, size - at, null);
    } catch (e) {
      if (e.code === 'EAGAIN' || e.code === 'EWOULDBLOCK') {
        Atomics.wait(pause, 0, 0, 1);
      } else if (e.code !== 'EINTR') {
        return typeof e.errno === 'number' && e.errno < 0 ? -e.errno : 5;
      }
    }
  } while (at < size);
  return 0;
});
EM_JS(int, nordax_node_close, (int fd), {
  try {
    require('fs').closeSync(fd);
    return 0;
  } catch (e) {
    return typeof e.errno === 'number' && e.errno < 0 ? -e.errno : 5;
  }
});
// clang-format on

namespace nordax {
namespace {

// Linux's numbers of the errors a write or an open here can meet.
int LocalErrno(int linux_errno) {
  switch (linux_errno) {
    case 1:
      return EPERM;
    case 2:
      return ENOENT;
    case 6:
      return ENXIO;
    case 9:
      return EBADF;
    case 13:
      return EACCES;
    case 20:
      return ENOTDIR;
    case 21:
      return EISDIR;
    case 22:
      return EINVAL;
    case 27:
      return EFBIG;
    case 28:
      return ENOSPC;
    case 30:
      return EROFS;
    case 32:
      return EPIPE;
    case 36:
      return ENAMETOOLONG;
    case 40:
      return ELOOP;
    case 122:
      return EDQUOT;
    default:
      return EIO;
  }
}

}  // namespace

int NodeOpenForWriting(const std::string& path) {
  const int fd = nordax_node_open_for_writing(path.c_str());
  if (fd >= 0) return fd;
  errno = LocalErrno(-(fd + 1000));
  return -1;
}

bool NodeWriteAll(int fd, const void* data, size_t size) {
  const int error = nordax_node_write_all(fd, data, static_cast<int>(size));
  if (error != 0) errno = LocalErrno(error);
  return error == 0;
}

bool NodeClose(int fd) {
  const int error = nordax_node_close(fd);
  if (error != 0) errno = LocalErrno(error);
  return error == 0;
}

}  // namespace nordax
