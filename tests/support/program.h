#pragma once

#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax::testing {

// A fresh directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int exitCode = -1;  // 128 + the signal when a signal ended it
  std::string out;    // standard output
  std::string err;    // standard error
};

struct RunOptions {
  std::string dir = ".";            // the working directory
  std::string path;                 // replaces PATH when not empty
  std::string input = "/dev/null";  // standard input
  std::vector<std::string> env;     // NAME=VALUE settings added to the environment
};

// Runs a program directly (no shell), without a display to open a window on.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options = {});

// Runs the nordax program built with the tests.
RunResult RunNordax(const std::vector<std::string>& args, const RunOptions& options = {});

std::string ReadFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& file);

// The lines of the golden checksums file: every frame of the whole show.
std::vector<std::string> GoldenChecksums();
// A frame's line as that file has it: frame, act, screen and palette CRC-32.
std::string ChecksumLine(const Tick& tick, const Picture& picture);

// The console text of the whole show: the caption and the closing text.
extern const char kCaptionAndClosing[];
extern const char kAbortLine[];

}  // namespace nordax::testing
