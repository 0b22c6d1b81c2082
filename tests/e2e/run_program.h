#pragma once

#include <string>

namespace nordax::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the nordax program with `args` (a shell-quoted string chosen by the
// test) and standard input from `input_file`, capturing its output.
ProgramResult RunNordax(const std::string& args, const std::string& input_file = "/dev/null");

std::string ReadFile(const std::string& path);
std::string TempDir();

}  // namespace nordax::testing
