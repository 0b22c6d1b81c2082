/*
 * Turns the page's name=value pairs into PageSettings. The values of fps, start and acts go
 * through the option table's apply functions into a scratch Options, whose needed fields are
 * copied out at the end; stop is parsed here. The first bad value ends the parse with an error and
 * no settings.
 */
#include "app/page_options.h"

#include <charconv>

#include "app/options.h"

namespace nordax {
namespace {

// Applies a query value as the command line's option of that name would, so
// both accept the same values.
bool ApplyOption(std::string_view option, std::string_view value, Options& o, std::string& hint) {
  for (const OptionRow& row : OptionTable()) {
    if (row.name == option) return row.apply(o, value, hint);
  }
  return false;
}

std::optional<uint64_t> ParseFrame(std::string_view text) {
  uint64_t frame = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, frame);
  // The whole text must be the number: "12x" stops at the x, short of end, while "-1" or a value
  // past 64 bits sets ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return frame;
}

}  // namespace

ParsedPageSettings ParsePageSettings(const std::vector<std::string_view>& query) {
  Options o;
  PageSettings settings;
  // Turned on by start, acts or stop; fps alone leaves it false.
  bool virtual_clock = false;
  for (std::string_view pair : query) {
    const size_t eq = pair.find('=');
    // Without '=' the whole pair is the name and the value is empty, so a bare "stop" is refused.
    const std::string_view name = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
    std::string hint;
    bool good = true;
    if (name == "fps") {
      good = ApplyOption("--fps", value, o, hint);
    } else if (name == "start") {
      good = ApplyOption("--start-time", value, o, hint);
      virtual_clock = true;
    } else if (name == "acts") {
      good = ApplyOption("--acts", value, o, hint);
      virtual_clock = true;
    } else if (name == "stop") {
      hint = "a frame number, 0 or more";
      settings.play.holdFrame = ParseFrame(value);
      good = settings.play.holdFrame.has_value();
      virtual_clock = true;
    } else {
      continue;
    }
    if (!good) {
      return {std::nullopt, "bad value for ?" + std::string(name) + ": '" + std::string(value) +
                                "' (" + hint + ")"};
    }
  }
  settings.play.show.fps = o.show.fps;
  settings.play.show.startTimeUs = o.show.startTimeUs;
  settings.virtualClock = virtual_clock;
  if (o.actsGiven) settings.play.seen = o.acts;
  return {settings, {}};
}

}  // namespace nordax
