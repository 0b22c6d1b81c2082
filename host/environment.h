#pragma once

#include <string>

namespace nordax {

// Where programs are looked for: PATH, as UTF-8.
std::string ProgramSearchPath();

// The folder for temporary files, and the variable that names it (TMPDIR;
// on Windows TEMP), for messages.
struct TemporaryFiles {
  std::string folder;
  const char* variable;
};
TemporaryFiles FolderForTemporaryFiles();

}  // namespace nordax
