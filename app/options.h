#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/outputs.h"
#include "nordax/core.h"

namespace nordax {

// How the host provides the platform; the show itself reads no options.
struct Options {
  bool headless = false;
  bool terminal = false;  // the terminal as the monitor
  std::string record;     // a directory (PNG per frame) or a video file
  std::string checksums;  // a file, one line per frame
  ActRange acts;
  bool actsGiven = false;
  Settings show;  // the tick rate, the start time of the virtual clock, uncapped or not
  bool fullscreen = false;
  bool hold = false;  // the window keeps its last screen until a key
  int scale = 0;      // 0: the largest that fits
  bool help = false;
  bool version = false;
};

// One option as the parser, --help, the manual page and the README know it.
struct OptionRow {
  std::string_view name;   // "--record"
  std::string_view alias;  // "-h", or empty
  std::string_view value;  // what follows it ("PATH"), or empty when it takes none
  std::string_view help;   // one sentence for --help and the README's table
  // The manual page's paragraph: **bold**, *italic*, the rest plain text.
  std::string_view manual;
  // Stores the value; on a bad one returns false and may set a hint for the
  // message, such as "1 to 1000".
  bool (*apply)(Options& options, std::string_view value, std::string& hint);
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionTable();

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // one line naming the problem when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

// True when a --record path names a video file rather than a directory.
bool IsVideoPath(std::string_view path);

// What the options ask the outputs to write.
OutputRequest OutputsOf(const Options& options);

}  // namespace nordax
