/*
 * Runs the nordax binary through the shell, with its output streams sent to files in a fresh
 * temporary directory, and returns their contents with the exit code. The directories are noted in
 * a global whose destructor removes them when the test program ends.
 */
#include "e2e/run_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace nordax::testing {

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// The directories the tests made, removed when the test program ends.
struct MadeDirectories {
  std::vector<std::string> paths;
  ~MadeDirectories() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const std::string& p : paths) std::filesystem::remove_all(p, ignored);
  }
};
MadeDirectories g_made;

}  // namespace

std::string TempDir() {
  // The leading :: is needed: an unqualified testing::TempDir here would name this function
  // itself.
  std::string pattern = ::testing::TempDir();
  pattern += "nordax-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) return std::string();
  g_made.paths.emplace_back(made);
  return made;
}

ProgramResult RunNordax(const std::string& args, const std::string& input_file) {
  const std::string dir = TempDir();
  const std::string out = dir + "/out", err = dir + "/err";
  // No display: these runs never reach for a window.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(NORDAX_BINARY) +
                              " " + args + " <" + input_file + " >" + out + " 2>" + err;
  // std::system returns after the command has finished, so both files are complete when read
  // below.
  const int status = std::system(command.c_str());
  ProgramResult r;
  // A shell that did not exit normally gives -1, which no real exit code can be.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

}  // namespace nordax::testing
