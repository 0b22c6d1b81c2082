#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nordax {

// How the host provides the platform; the show itself reads no options.
struct Options {
  bool headless = false;
  std::string record;     // a directory (PNG per frame) or a video file
  std::string checksums;  // a file, one line per frame
  int first_act = 1;
  int last_act = 22;
  uint32_t fps = 70;
  bool uncapped = false;
  bool fullscreen = false;
  int scale = 0;  // 0: the largest that fits
  uint64_t start_time_us = 12ull * 3600 * 1'000'000;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // one line naming the problem when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string_view>& args);
std::string UsageText();

// True when a --record path names a video file rather than a directory.
bool IsVideoPath(std::string_view path);

}  // namespace nordax
