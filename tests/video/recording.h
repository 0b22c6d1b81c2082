#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program directly (no shell) in `dir`, standard input empty; `path`
// replaces PATH when not empty.
RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& dir, const std::string& path = "");

// Runs nordax.
RunResult RunNordax(const std::vector<std::string>& args, const std::string& dir,
                    const std::string& path = "");

bool HaveFfmpegTools();

// What ffprobe reports of the first video stream, frames counted by decoding.
std::map<std::string, std::string> Probe(const std::string& video);

// Every frame of a video or of numbered PNGs (first number `start`), as
// 8-bit red, green, blue.
std::vector<uint8_t> DecodeVideo(const std::string& video);
std::vector<uint8_t> DecodePngs(const std::string& dir, uint64_t start);

// The lines of a text file.
std::vector<std::string> ReadLines(const std::string& file);

// A 320 x 200 RGB frame scaled to width x height by nearest neighbour.
std::vector<uint8_t> Upscale(const uint8_t* frame, int width, int height);

}  // namespace nordax::testing
