/*
 * Turns a command line into an Options value or a single error message. A table row holds an
 * option's names, its texts and the function that stores its value. ParseOptions finds the row for
 * each argument, lets that function write into the Options being built, then settles what the
 * outputs imply and has the combination checked. The first problem ends the parse, so a caller
 * gets either options or an error. The same rows are lent out for the help, the manual and the
 * README, and the helpers at the end give the output code its share of the options.
 */
#include "app/options.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "host/video/video_formats.h"

namespace nordax {
namespace {

// The manual text of --scale spells this bound out as 16, so the two change together.
constexpr int kMaxScale = 16;

// The whole text must be the number. from_chars stops at the first character that does not fit, so
// "60x" fails on ptr, and a value too big for long long fails on ec. A leading space or plus sign
// is refused; a minus sign is taken, so callers check the lower bound themselves.
std::optional<long long> ParseWhole(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// HH:MM:SS or HH:MM:SS.hh, two digits each.
std::optional<uint64_t> ParseStartTime(std::string_view t) {
  // Comes first because the fixed positions read below exist only for these two lengths.
  if (t.size() != 8 && t.size() != 11) return std::nullopt;
  auto two = [&](size_t at) -> std::optional<int> {
    if (t[at] < '0' || t[at] > '9' || t[at + 1] < '0' || t[at + 1] > '9') return std::nullopt;
    return (t[at] - '0') * 10 + (t[at + 1] - '0');
  };
  if (t[2] != ':' || t[5] != ':' || (t.size() == 11 && t[8] != '.')) return std::nullopt;
  const auto h = two(0), m = two(3), s = two(6);
  // The short form has no position 9 to read, so its hundredths are set to 0 without calling two.
  const auto hh = t.size() == 11 ? two(9) : std::optional<int>(0);
  // Hundredths need no bound of their own: two digits cannot exceed 99.
  if (!h || !m || !s || !hh || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  // 12:34:56.78 is 45296 seconds, so 4529678 hundredths and 45296780000 microseconds. That is more
  // than 32 bits hold, hence the uint64_t casts.
  const uint64_t hundredths =
      ((uint64_t(*h) * 60 + uint64_t(*m)) * 60 + uint64_t(*s)) * 100 + uint64_t(*hh);
  return hundredths * 10'000;
}

// A or A-B with 1 <= A <= B <= the last act.
bool ParseActs(std::string_view text, ActRange& acts) {
  // Without a dash, find gives npos and substr takes the whole text, so "7" becomes 7 to 7. "9-13"
  // splits into 9 and 13; "-3" and "9-" leave one side empty, which ParseWhole refuses.
  const size_t dash = text.find('-');
  const auto a = ParseWhole(text.substr(0, dash));
  const auto b = dash == std::string_view::npos ? a : ParseWhole(text.substr(dash + 1));
  // The bounds are compared as long long, before the casts to int, so a huge number is refused and
  // not cut down to a valid act. On failure acts keeps its old value.
  if (!a || !b || *a < 1 || *a > *b || *b > kActCount) return false;
  acts = {static_cast<int>(*a), static_cast<int>(*b)};
  return true;
}

// Elsewhere an empty path means that the option was not given, so an empty value, as in --record=,
// has to be refused here.
bool NonEmpty(std::string& into, std::string_view value) {
  into = value;
  return !value.empty();
}

// Each option is documented here, where it is parsed: --help, the manual page
// and the README's table are all made from these entries.
constexpr std::array<OptionRow, 13> kOptions = {{
    {"--headless", "", "", "no window; a virtual clock that needs no display",
     "No window: the show runs on a virtual clock that moves only with the show's own waits and "
     "frames, as fast as the machine allows, and needs no display.",
     [](Options& o, std::string_view, std::string&) { return o.headless = true; }},
    {"--record", "", "PATH",
     "every frame as a picture: PATH a directory (or ending in /) for one indexed PNG per frame, "
     "or a file ending in {videos} for a video made by ffmpeg; implies --headless",
     "Writes every frame. When *PATH* names a directory or ends in **/**, one indexed 320 × 200 "
     "PNG per frame: *000000.png*, *000001.png*, and so on. When it ends in **.mp4**, **.mkv**, "
     "**.webm**, **.avi** or **.gif**, one video at the frame rate, made by the **ffmpeg**(1) "
     "program found on **PATH**: MP4 is H.264 (yuv420p, fast start); MKV is lossless FFV1, each "
     "decoded frame exactly the picture shown; WebM is VP9; AVI is MPEG-4 part 2 (Xvid); GIF "
     "gives every frame its own exact palette. A video is 1600 × 1200 (each pixel 5 wide and 6 "
     "tall) unless **--scale** says otherwise; a GIF is 640 × 480. GIF keeps frame times in "
     "hundredths of a second, and players show frames shorter than two hundredths for a tenth of "
     "a second; so a GIF made at more than 50 frames a second keeps the show's speed by keeping "
     "50 frames a second. A video holds the whole monitor: the text mode's screens too (the "
     "caption and its fade, the closing text, an abort's message), for as long as they were "
     "shown, drawn in the console font and scaled sharply; PNG frames are the graphics frames "
     "alone. Implies **--headless**.",
     [](Options& o, std::string_view v, std::string&) { return NonEmpty(o.record, v); }},
    {"--checksums", "", "FILE",
     "one line per frame: frame, act, screen CRC-32, palette CRC-32; implies --headless",
     "Writes one line per frame to *FILE*: the frame number, the act (1 to {acts}), the CRC-32 of "
     "the 64000 bytes of screen memory and the CRC-32 of the 768 palette bytes, both as eight "
     "lower-case hex digits, separated by single spaces. Implies **--headless**.",
     [](Options& o, std::string_view v, std::string&) { return NonEmpty(o.checksums, v); }},
    {"--acts", "", "A-B",
     "only acts A to B (1-{acts}): with --record or --checksums only their frames; in the window "
     "the show skips to act A and ends after act B",
     "Only acts *A* to *B* (1 ≤ A ≤ B ≤ {acts}; a single number names one act). With **--record** "
     "or **--checksums**, only the frames of those acts: the show still runs from its start, and "
     "the frames keep their numbers in the whole show. For example, **nordax --record fire.gif "
     "--acts 9-13** makes a GIF of the fire acts. In the window, the show runs on the virtual "
     "clock without drawing up to the first frame of act *A*, plays in real time from there, and "
     "after the last frame of act *B* goes straight to its closing text: **nordax --acts 9-13** "
     "shows the fire acts.",
     [](Options& o, std::string_view v, std::string& hint) {
       // Set before parsing, since ParseOptions adds the hint to its message when this returns
       // false.
       hint = "A-B, 1 <= A <= B <= " + std::to_string(kActCount);
       o.actsGiven = true;
       return ParseActs(v, o.acts);
     }},
    {"--fps", "", "N", "frame ticks per second, {fps range} (default {fps})",
     "Frame ticks per second, {fps range}; default {fps}, close to the 70.09 Hz at which the VGA "
     "graphics mode 13h refreshes.",
     [](Options& o, std::string_view v, std::string& hint) {
       hint = std::to_string(kLowestFps) + " to " + std::to_string(kHighestFps);
       const auto fps = ParseWhole(v);
       // Checked while still signed and wide: cast first, a negative number would wrap to a large
       // uint32_t.
       if (!fps || *fps < kLowestFps || *fps > kHighestFps) return false;
       o.show.fps = static_cast<uint32_t>(*fps);
       return true;
     }},
    {"--terminal", "", "",
     "the terminal as the monitor: the pictures in its cells, real clock; needs no display",
     "The terminal is the monitor: the graphics acts are drawn in its cells, two pixels a cell "
     "(the upper half block in the top pixel's colour on the bottom pixel's), in 24-bit colour "
     "where **COLORTERM** says the terminal takes it (*truecolor* or *24bit*) and in the nearest "
     "of 256 colours elsewhere, fitted at 4:3 to the terminal's size and fitted again when it "
     "changes; the text mode is written as text. On the real clock, paced as the window is; when "
     "the terminal reads more slowly, pictures are skipped, never the show's time stretched. "
     "Needs no display. Where **TERM** is *dumb* only the text mode is shown. Run without "
     "options where there is no display but standard output is a terminal, the program plays "
     "so.",
     [](Options& o, std::string_view, std::string&) { return o.terminal = true; }},
    {"--uncapped", "", "", "window only: no frame ticks, draw as fast as possible",
     "Window only, real clock: no frame ticks; the drawing acts run as fast as the machine "
     "allows.",
     [](Options& o, std::string_view, std::string&) { return o.show.uncapped = true; }},
    {"--fullscreen", "", "", "window only: start in desktop full screen",
     "Window only: start in full screen.",
     [](Options& o, std::string_view, std::string&) { return o.fullscreen = true; }},
    {"--hold", "", "",
     "window only: at the end keep the last screen until a key or until the window is closed",
     "Window only: after the show's end the window keeps its last screen (the closing text, or "
     "the abort message and the line typed) until a key is pressed or the window is closed; the "
     "program then ends as it would have. The desktop menu's entry starts **nordax --hold**, so "
     "that the closing text can be read.",
     [](Options& o, std::string_view, std::string&) { return o.hold = true; }},
    {"--scale", "", "N", "window (or video) size: N times 320 x 240",
     "The window, or a video, is *N* times 320 × 240 (1 to 16). For a video, a multiple of 5 "
     "keeps every pixel the same height; other sizes repeat some rows once more than others.",
     [](Options& o, std::string_view v, std::string& hint) {
       hint = "1 to " + std::to_string(kMaxScale);
       const auto scale = ParseWhole(v);
       // Refusing 0 matters beyond this row: PlaysInTheTerminal takes any scale other than 0 as a
       // wish for the window.
       if (!scale || *scale < 1 || *scale > kMaxScale) return false;
       o.scale = static_cast<int>(*scale);
       return true;
     }},
    {"--start-time", "", "HH:MM:SS[.hh]",
     "virtual clock only: the time of day at the start (default 12:00:00.00)",
     "Virtual clock only (**--headless**, or **--acts** in the window): the time of day at the "
     "start; default 12:00:00.00.",
     [](Options& o, std::string_view v, std::string& hint) {
       hint = "HH:MM:SS or HH:MM:SS.hh";
       const auto t = ParseStartTime(v);
       if (!t) return false;
       o.show.startTimeUs = *t;
       return true;
     }},
    {"--help", "-h", "", "this text", "Prints the options and exits.",
     [](Options& o, std::string_view, std::string&) { return o.help = true; }},
    {"--version", "", "", "the version", "Prints the version and exits.",
     [](Options& o, std::string_view, std::string&) { return o.version = true; }},
}};

// The result points into the static table and stays valid for the whole run. The test for an empty
// alias is needed because most rows have none: without it an empty argument would match the first
// row and switch on --headless.
const OptionRow* Find(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
  }
  return nullptr;
}

// The combinations that make no sense, found once every option is read.
std::optional<std::string> CheckCombination(const Options& o,
                                            const std::vector<std::string_view>& given) {
  // Asks whether an option was typed, which its value cannot tell: --fps with the default rate
  // looks the same as no --fps. Takes main names, never aliases, as those are what ParseOptions
  // collects.
  auto was_given = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  if (o.actsGiven && o.show.uncapped) return "--acts needs frame ticks: drop --uncapped";
  if (!o.record.empty()) {
    if (RecordTarget target = RecordTargetOf(o.record); !target.kind) return target.problem;
  }
  if (std::string clash = OutputsClash(o.record, o.checksums); !clash.empty()) return clash;
  if (o.headless && o.show.uncapped) return "--uncapped needs the window and the real clock";
  // The real clock replaces the start time with the local time of day (RealClockPlay), so a given
  // one would be lost without a word.
  if (was_given("--start-time") && !o.headless && !o.actsGiven) {
    return "--start-time needs the virtual clock (--headless or --acts)";
  }
  if (o.headless && o.fullscreen) return "--fullscreen needs the window";
  if (o.headless && o.hold) return "--hold needs the window";
  if (was_given("--scale") && o.headless && !IsVideoPath(o.record)) {
    return "--scale needs the window or a video --record";
  }
  if (o.show.uncapped && was_given("--fps")) return "--uncapped has no frame ticks: drop --fps";
  // The headless test also covers --record and --checksums, which have switched headless on by
  // now. --fps and --acts stay allowed.
  if (o.terminal) {
    if (o.headless)
      return "--terminal plays on the real clock: drop --headless, --record and --checksums";
    for (const char* window_only : {"--uncapped", "--fullscreen", "--hold", "--scale"}) {
      if (was_given(window_only)) return std::string(window_only) + " needs the window";
    }
  }
  return std::nullopt;
}

}  // namespace

std::span<const OptionRow> OptionTable() {
  return kOptions;
}

bool IsVideoPath(std::string_view path) {
  return RecordedVideoFormat(path) != nullptr;
}

// The acts and the show settings go along even when no file is asked for, since a plain headless
// run plays from this request too.
OutputRequest OutputsOf(const Options& o) {
  OutputRequest r;
  r.record = o.record;
  r.checksums = o.checksums;
  r.acts = o.acts;
  r.scale = o.scale;
  r.show = o.show;
  return r;
}

// The arguments come without the program's name. Each one is parsed and the combination checked
// before a caller sees help or version, so --help next to an unknown option still ends in the
// error.
ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  std::vector<std::string_view> given;
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inline_value;
    // Splits at the first equals sign, so --record=a=b gives the value "a=b". Short names are left
    // whole: -h=x is looked up as it stands and not found.
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionRow* row = Find(arg);
    if (row == nullptr) return fail("unknown option '" + std::string(args[i]) + "' (see --help)");
    std::string_view value;
    if (!row->value.empty()) {
      // The optional tells --record= (an empty value) from --record (the value is the next
      // argument). That next argument is taken whatever it looks like, even if it starts with
      // dashes, and ++i keeps it from being read as an option.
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
    std::string hint;
    // Writes straight into o, so a repeated option overwrites the earlier value. A refused value
    // may leave o half changed, which does no harm because fail returns without it.
    if (!row->apply(o, value, hint)) {
      return fail("bad value for " + std::string(arg) + ": '" + std::string(value) + "'" +
                  (hint.empty() ? "" : " (" + hint + ")"));
    }
    // The row's name and not arg, so that an alias counts as its option in was_given.
    given.push_back(row->name);
  }
  // Has to come before the check, whose rules read headless: --record x.gif --hold is refused only
  // because the recording has set it here.
  if (!o.record.empty() || !o.checksums.empty()) o.headless = true;
  if (auto problem = CheckCombination(o, given)) return fail(*problem);
  return ParsedOptions{o, {}};
}

}  // namespace nordax
