#include <cerrno>
#include <cstring>

#include "host/host_error.h"
#include "host/platform/safe_file.h"

namespace nordax {

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
  OutputFile file(path);
  if (!file.Write(data, size)) {
    const int error = errno;
    throw HostError("cannot write " + path + ": " + std::strerror(error));
  }
  file.Commit();
  file.Settle();
}

}  // namespace nordax
