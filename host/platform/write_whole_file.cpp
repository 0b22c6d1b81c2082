/*
 * Writes a file in one go through OutputFile, either over whatever is at the path or only where
 * nothing is; a failed write throws before the commit.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/host_error.h"
#include "host/platform/safe_file.h"
#include "host/platform/utf8_path.h"

namespace nordax {

void WriteWholeFile(const std::string& path, const void* data, size_t size) {
  OutputFile file(path);
  if (!file.Write(data, size)) {
    // Kept first, since building the message may change errno.
    const int error = errno;
    throw HostError("cannot write " + path + ": " + std::strerror(error));
  }
  file.Commit();
  file.Settle();
}

bool WriteNewWholeFile(const std::string& path, const void* data, size_t size) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(Utf8Path(path), error);
  // The link itself is looked at, so a dangling one counts as present; a path that cannot be
  // examined gives false too.
  if (status.type() != std::filesystem::file_type::not_found) return false;
  OutputFile file(path);
  if (!file.Write(data, size)) {
    const int write_error = errno;
    throw HostError("cannot write " + path + ": " + std::strerror(write_error));
  }
  return file.CommitAsNew();
}

}  // namespace nordax
