#include "app/options.h"

#include <charconv>

#include "host/output/video_sink.h"

namespace nordax {
namespace {

constexpr int kMaxScale = 16;

std::optional<long long> ParseWhole(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// HH:MM:SS or HH:MM:SS.hh, two digits each.
std::optional<uint64_t> ParseStartTime(std::string_view t) {
  if (t.size() != 8 && t.size() != 11) return std::nullopt;
  auto two = [&](size_t at) -> std::optional<int> {
    if (t[at] < '0' || t[at] > '9' || t[at + 1] < '0' || t[at + 1] > '9') return std::nullopt;
    return (t[at] - '0') * 10 + (t[at + 1] - '0');
  };
  if (t[2] != ':' || t[5] != ':' || (t.size() == 11 && t[8] != '.')) return std::nullopt;
  const auto h = two(0), m = two(3), s = two(6);
  const auto hh = t.size() == 11 ? two(9) : std::optional<int>(0);
  if (!h || !m || !s || !hh || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  const uint64_t hundredths =
      ((uint64_t(*h) * 60 + uint64_t(*m)) * 60 + uint64_t(*s)) * 100 + uint64_t(*hh);
  return hundredths * 10'000;
}

// A or A-B with 1 <= A <= B <= 22.
bool ParseActs(std::string_view text, int& first, int& last) {
  const size_t dash = text.find('-');
  const auto a = ParseWhole(text.substr(0, dash));
  const auto b = dash == std::string_view::npos ? a : ParseWhole(text.substr(dash + 1));
  if (!a || !b || *a < 1 || *a > *b || *b > 22) return false;
  first = static_cast<int>(*a);
  last = static_cast<int>(*b);
  return true;
}

}  // namespace

bool IsVideoPath(std::string_view path) {
  VideoFormat format{};
  return VideoFormatOf(path, format);
}

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  bool acts_given = false, start_given = false, fps_given = false, scale_given = false;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inline_value;
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const bool takes_value = arg == "--record" || arg == "--checksums" || arg == "--acts" ||
                             arg == "--fps" || arg == "--scale" || arg == "--start-time";
    std::string_view value;
    if (takes_value) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return fail(std::string(arg) + " needs a value");
      }
    } else if (inline_value) {
      return fail(std::string(arg) + " takes no value");
    }
    const std::string bad = "bad value for " + std::string(arg) + ": '" + std::string(value) + "'";
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--record") {
      if (value.empty()) return fail(bad);
      o.record = value;
    } else if (arg == "--checksums") {
      if (value.empty()) return fail(bad);
      o.checksums = value;
    } else if (arg == "--acts") {
      if (!ParseActs(value, o.first_act, o.last_act))
        return fail(bad + " (A-B, 1 <= A <= B <= 22)");
      acts_given = true;
    } else if (arg == "--fps") {
      const auto fps = ParseWhole(value);
      if (!fps || *fps < 1 || *fps > 1000) return fail(bad + " (1 to 1000)");
      o.fps = static_cast<uint32_t>(*fps);
      fps_given = true;
    } else if (arg == "--scale") {
      const auto scale = ParseWhole(value);
      if (!scale || *scale < 1 || *scale > kMaxScale) {
        return fail(bad + " (1 to " + std::to_string(kMaxScale) + ")");
      }
      o.scale = static_cast<int>(*scale);
      scale_given = true;
    } else if (arg == "--start-time") {
      const auto t = ParseStartTime(value);
      if (!t) return fail(bad + " (HH:MM:SS or HH:MM:SS.hh)");
      o.start_time_us = *t;
      start_given = true;
    } else if (arg == "--uncapped") {
      o.uncapped = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else {
      return fail("unknown option '" + std::string(args[i]) + "' (see --help)");
    }
  }
  const bool outputs = !o.record.empty() || !o.checksums.empty();
  if (outputs) o.headless = true;
  if (acts_given && !outputs) return fail("--acts needs --record or --checksums");
  if (o.headless && o.uncapped) return fail("--uncapped needs the window and the real clock");
  if (start_given && !o.headless) return fail("--start-time needs the virtual clock (--headless)");
  if (o.headless && o.fullscreen) return fail("--fullscreen needs the window");
  if (scale_given && o.headless && !IsVideoPath(o.record)) {
    return fail("--scale needs the window or a video --record");
  }
  if (o.uncapped && fps_given) return fail("--uncapped has no frame ticks: drop --fps");
  return ParsedOptions{o, {}};
}

std::string UsageText() {
  return R"(Usage: nordax [OPTION]...
Plays the show: in a window, with this terminal as its text console.
Any key aborts it; it then waits for Enter.

  --headless             no window; a virtual clock that needs no display
  --record PATH          every frame as a picture: PATH a directory (or ending
                         in /) for one indexed PNG per frame, or a file ending
                         in .mp4, .mkv, .webm, .avi or .gif for a video made by
                         ffmpeg; implies --headless
  --checksums FILE       one line per frame: frame, act, screen CRC-32,
                         palette CRC-32; implies --headless
  --acts A-B             with --record or --checksums: only acts A to B (1-22)
  --fps N                frame ticks per second, 1 to 1000 (default 70)
  --uncapped             window only: no frame ticks, draw as fast as possible
  --fullscreen           window only: start in desktop full screen
  --scale N              window (or video) size: N times 320 x 240
  --start-time HH:MM:SS[.hh]
                         virtual clock only: the time of day at the start
                         (default 12:00:00.00)
  --help                 this text
  --version              the version

Exit codes: 0 at the end of the show or after an abort by a key; 1 when the
host cannot do what was asked; 2 for a bad command line; 203 when a work
buffer cannot be had; 128 + the signal after SIGHUP, SIGINT, SIGQUIT or
SIGTERM (129, 130, 131, 143).
)";
}

}  // namespace nordax
