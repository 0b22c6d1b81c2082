/*
 * Looks up two environment variables on each call, with Unix defaults when unset; an empty TMPDIR
 * counts as unset too.
 */
#include "host/environment.h"

#include <cstdlib>

namespace nordax {

std::string ProgramSearchPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

TemporaryFiles FolderForTemporaryFiles() {
  const char* tmpdir = std::getenv("TMPDIR");
  return {tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp", "TMPDIR"};
}

}  // namespace nordax
