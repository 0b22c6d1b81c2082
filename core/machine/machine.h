#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// Why the show leaves its acts: an abort (a key, too little memory for a
// buffer, a buffer an effect needs and does not have) takes the abort path;
// a failed allocation ends the program at once.
enum class AbortCause : uint8_t { kKey, kNoMemory, kBufferMissing };

// What the show takes from its platform, kept by the show itself: its time T
// in microseconds with the frame ticks every `period`, the keyboard buffer,
// what it wrote to the console since the last step, and where it stopped.
//
// T moves only thus: a wait adds its length; a screen copy moves to the next
// tick; a key test with no copy or wait since the previous one also moves to
// the next tick, so a pass that shows nothing lasts one tick. Uncapped, only
// the waits move it (and the real time, which it follows).
struct Machine {
  explicit Machine(const Settings& settings);

  // Time.
  uint32_t fps;
  uint32_t period;
  bool uncapped;
  uint64_t startTimeUs;
  uint64_t now = 0;
  uint64_t ticks = 0;  // ticks reached so far; the next is at (ticks + 1) * period
  bool shownSinceKeyTest = false;

  uint64_t NextTick() const { return (now / period + 1) * period; }
  bool TickDue() const { return now >= (ticks + 1) * uint64_t{period}; }
  void MoveTo(uint64_t t) {
    if (t > now) now = t;
  }

  // Keys.
  std::deque<uint8_t> keys;
  bool keysEnded = false;
  bool closing = false;  // the window was closed: every key test finds a key
  bool KeyWaiting() const { return closing || !keys.empty(); }
  std::size_t typed = 0;  // characters echoed into the line being read

  // Console, since the last step; and what the text mode shows: the lines
  // since the last mode set and the line being typed.
  std::vector<ConsoleEvent> console;
  std::vector<std::string> textLines;
  std::string typedLine;

  // Heap: a budget in bytes, or the process's own (negative).
  int64_t heapBytes;
  int64_t heapUsed = 0;

  // The act running and the frames shown.
  int act = 0;
  uint64_t frames = 0;

  // Why the show stopped, and why it must not go on where it is.
  bool keyCheckPending = false;  // a key test stopped for a tick: it tests the key on resume
  bool readingLine = false;
  std::optional<AbortCause> abort;          // asked for; the abort path begins at the next stop
  AbortCause abortedBy = AbortCause::kKey;  // the abort path's cause, once it runs
  Ending ending = Ending::kNone;
  bool Stopping() const { return abort.has_value() || ending != Ending::kNone; }

  // What the show asked for, for tests.
  struct Counts {
    uint64_t keyTests = 0;
    uint64_t copies = 0;
    uint64_t delayMs = 0;
    uint64_t paletteWrites = 0;
  } counts;
  // Tests may keep every heap call (+size, -size on a free, 0 for a
  // failure) and every act begun, with the palette at its start.
  std::vector<int32_t>* heapLog = nullptr;
  struct ActBegun {
    int act;
    std::array<DacEntry, 256> palette;
    Counts counts;  // before the act
  };
  std::vector<ActBegun>* actLog = nullptr;
};

// The answer to an operation at which the show may stop: the operation is
// done when the wait is made; the show goes on from it only when `ready`,
// and stops there when a tick is due (uncapped: always), for good when it is
// leaving its acts.
struct [[nodiscard]] Wait {
  bool ready;
};

// Go on unless a tick is due or the show is leaving its acts.
inline Wait AfterTimeMoved(const Machine& m) {
  return {!m.Stopping() && !m.uncapped && !m.TickDue()};
}
// Go on unless the show is leaving its acts.
inline Wait UnlessStopping(const Machine& m) {
  return {!m.Stopping()};
}

}  // namespace nordax
