#include "host/platform/child_process.h"

#include <string>

namespace nordax {

// The first non-empty line of what the child wrote on standard error: where
// a program reports a chain of errors, the first names the cause.
std::string FirstDiagnosticLine(std::FILE* file) {
  if (file == nullptr || std::fflush(file) != 0) return {};
  std::rewind(file);
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c == '\n' || c == '\r') {
      if (!line.empty()) break;
      continue;
    }
    if (line.size() < 300) line.push_back(static_cast<char>(c));
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '-')) line.pop_back();
  return line;
}

}  // namespace nordax
