#pragma once

// The show as a library: make a Core, step it one frame tick at a time with
// that tick's keys, and read back what the adapter shows and what the show
// wrote to its text console. Nothing else of the show is reachable from
// outside; it knows nothing of windows, terminals or files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nordax {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;  // 64000

// The show's acts, numbered 1 to 22 in the order they first play.
constexpr int kActCount = 22;

// Frame ticks a second: 70 by default, close to the 70.09 Hz at which the
// VGA's mode 13h refreshes.
constexpr uint32_t kDefaultFps = 70;
constexpr uint32_t kLowestFps = 1;
constexpr uint32_t kHighestFps = 1000;

// A tick every 1 000 000 / fps microseconds, rounded with halves up (14286
// at 70).
constexpr uint32_t TickPeriodUs(uint32_t fps) {
  return (2'000'000u / fps + 1u) / 2u;
}

// About how many frames the whole show has at `fps` (exactly so at 70,
// started before 23:57:45), for progress displays.
uint64_t ShowFramesAbout(uint32_t fps);

// A range of acts as the show plays them. Acts 3 to 5 play six times in a
// row, once for each title word, so a range that ends in one of them ends
// after the sixth time of act 5.
struct ActRange {
  int first = 1;
  int last = kActCount;

  bool WholeShow() const { return first <= 1 && last >= kActCount; }
  // Whether a frame of this act belongs to the range, and whether it comes
  // after the range's end.
  bool Holds(int act) const { return act >= first && act <= last; }
  bool Past(int act) const { return act > (last >= 3 && last <= 5 ? 5 : last); }
};

// One palette register: 6-bit components, 0 to 63.
struct DacEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const DacEntry&, const DacEntry&) = default;
};

// A 6-bit palette component shown in 8 bits: (c * 255 + 31) / 63.
constexpr int Component8(uint8_t c) {
  return (c * 255 + 31) / 63;
}

// What the adapter shows now: 64000 palette indices row by row from the top
// left, and the 256 registers. The versions move on with every write to the
// pixels or to the palette, so an output that keeps the last ones it saw
// knows without looking that a frame shows the same as the one before.
struct Picture {
  const uint8_t* pixels = nullptr;
  const DacEntry* palette = nullptr;
  uint64_t pixelsVersion = 0;
  uint64_t paletteVersion = 0;
};

// How the show is played. The time of day it reads is startTimeUs plus the
// show's own time, modulo a day.
struct Settings {
  uint32_t fps = kDefaultFps;                       // frame ticks a second, 1 to 1000
  uint64_t startTimeUs = 12ull * 3600 * 1'000'000;  // since midnight
  // Uncapped: copies and key tests wait for no tick; the show's time follows
  // StepInput::elapsedUs, and Step returns at each of the show's waits.
  bool uncapped = false;
  // The heap the work buffers come from, in bytes; negative: the process's
  // own heap, tested by allocating.
  int64_t heapBytes = -1;
};

// What the show's console did, in order, since the last step. Colours are
// palette register 7 at that moment, the text mode's colour.
struct ConsoleEvent {
  enum class Kind : uint8_t {
    kModeSet,    // a video mode was selected (graphics or text): the console is cleared
    kLine,       // a line of text (code page 437) and a line end
    kRecolour,   // register 7 was written in text mode: every line since the mode set takes it
    kEcho,       // a character typed into the line being read
    kBackspace,  // one character of that line erased
    kLineEnd,    // the line being read was ended
  };
  Kind kind;
  std::string text;  // kLine: the line; kEcho: the character
  DacEntry colour;
  bool graphics = false;  // kModeSet: mode 13h rather than text mode
};

struct StepInput {
  std::string_view keys;   // bytes a PC keyboard gives, in the order pressed
  bool keysEnded = false;  // no key will ever come again: a line being read ends
  // The window was closed: the show ends at its next key test, with the
  // abort message and without reading a line.
  bool close = false;
  uint64_t elapsedUs = 0;  // uncapped only: real time since the start
};

enum class RunState { kRunning, kReadingLine, kEnded };

// How the show ended.
enum class Ending : uint8_t {
  kNone,         // it has not
  kNormal,       // after the closing text
  kAborted,      // by a key (or a work buffer an effect found missing), after a line read
  kClosed,       // the window was closed: the abort message, no line read
  kOutOfMemory,  // a work buffer could not be had: the program's exit code is 203
};

// The exit code of an ending: 203 for kOutOfMemory, 0 for the others.
int ExitCodeOf(Ending ending);

// What one step did.
struct Tick {
  bool reached = false;  // a tick was reached (not when the show ended or reads a line first)
  uint64_t timeUs = 0;   // the tick's time
  bool frame = false;    // a frame was shown: mode 13h at the tick
  uint64_t number = 0;   // the frame's number, from 0
  int act = 0;           // the act (1 to 22) it belongs to
};

// A few words on what an act shows, for progress displays; empty outside 1 to 22.
std::string_view ActDescription(int act);

// The 80-bit type the show computes in, for bug reports.
const char* ExtendedTypeName();

// The vector instructions the frame passes run on this processor (AVX2,
// SSE4, NEON ...), for bug reports.
const char* VectorTargetName();

struct Show;

class Core {
 public:
  // Throws std::invalid_argument for settings the show cannot be played at
  // (fps outside 1 to 1000).
  explicit Core(const Settings& settings = {});
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // Plays up to the next frame tick (uncapped: to the next wait), or on
  // while a line is read, or to the end. An uncapped step reaches no tick
  // and shows no frame: the host shows the picture when it likes. Nothing
  // inside the show throws: a work buffer that cannot be had ends the show
  // (Ending::kOutOfMemory). Only the process's own memory running out
  // throws (std::bad_alloc), after which the Core can only be destroyed.
  Tick Step(const StepInput& input = {});

  // Leaves the show where it is and plays its ending: text mode, the closing
  // text, exit 0. Nothing when the show is already ending.
  void SkipToEnding();

  RunState state() const;
  Ending ending() const;
  int exitCode() const;   // ExitCodeOf(ending())
  bool graphics() const;  // mode 13h selected
  // What the adapter shows; its pointers hold until the next Step (or the
  // Core's end).
  Picture picture() const;
  int act() const;          // the act running now, 0 before the first
  uint64_t frames() const;  // frames shown so far
  uint64_t timeUs() const;  // the show's time since the start
  uint32_t tickPeriodUs() const;
  uint64_t nextTickUs() const;  // the time of the tick the next step plays to
  // What the console did in the last step; held until the next Step.
  std::span<const ConsoleEvent> console() const;

  // --- The show as data.

  // The whole show as it is now, as bytes: self-contained and versioned. It
  // holds the settings, the exact time, the keys waiting, the line being
  // read and everything else the show goes on from, and nothing of this
  // process or machine: a state saved by one Core loads into any other, on
  // any machine, and the show goes on frame for frame as it would have.
  std::vector<uint8_t> SaveState() const;
  // The same into `into` when it fits (MaxStateBytes() always do): the
  // bytes written, or 0.
  size_t SaveState(std::span<uint8_t> into) const;
  // Makes this Core the show a state holds, its settings included. Bytes
  // that are no state (empty, cut short or too long, another program's or
  // another version's, damaged) are refused with the reason, and nothing
  // changes. After a load console() tells the console as it is.
  std::string LoadState(std::span<const uint8_t> state);
  // console() then holds what makes a view of the console as it is now: a
  // mode set, and in text mode the lines since it and the line being typed.
  void TellConsole();

 private:
  std::unique_ptr<Show> show_;
};

// The most bytes a saved state is.
size_t MaxStateBytes();

// The show played once with no key, unseen: its frames, where each act
// first begins, and a state every kStateEvery frames, so that a Core is
// brought to any frame in a few milliseconds (timelines, seeking, playing a
// range of acts). It learns the show as it is asked for more of it.
class Timeline {
 public:
  static constexpr uint64_t kStateEvery = 128;

  // Throws std::invalid_argument for settings the show cannot be played at.
  explicit Timeline(const Settings& settings);
  ~Timeline();
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  // Plays on while `more()` says so; true once the whole show is learnt.
  bool Learn(const std::function<bool()>& more);
  bool learnt() const { return learnt_; }
  uint64_t framesKnown() const { return frames_; }  // every frame, once learnt
  // The first frame of `act` (1 to kActCount), once the show got there.
  std::optional<uint64_t> FirstFrameOf(int act) const;
  // Each frame that begins an act, in order: acts 3 to 5 begin six times.
  struct ActStart {
    uint64_t frame;
    int act;
  };
  const std::vector<ActStart>& actStarts() const { return actStarts_; }

  // Brings `core` to frame `frame` as the show with no key has it: its
  // picture shown, the next step playing to the frame after; console()
  // tells the console as it is. Learns the show as far as it must. False,
  // and `core` as it was, when the show has no such frame.
  bool Seek(Core& core, uint64_t frame);

 private:
  bool LearnTo(uint64_t frame);

  Settings settings_;
  std::unique_ptr<Core> learner_;
  std::vector<std::vector<uint8_t>> states_;  // at frames 0, kStateEvery, ...
  std::vector<ActStart> actStarts_;
  uint64_t frames_ = 0;
  bool learnt_ = false;
};

}  // namespace nordax
