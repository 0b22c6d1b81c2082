#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "machine/coroutine.h"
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

  // Console, since the last step.
  std::vector<ConsoleEvent> console;

  // Heap: a budget in bytes, or the process's own (negative).
  int64_t heapBytes;
  int64_t heapUsed = 0;

  // The act running and the frames shown.
  int act = 0;
  uint64_t frames = 0;

  // Where the show stopped, and why it must not go on there.
  coroutine_handle<> resumePoint;
  coroutine_handle<> next;       // the part RunTasks resumes next
  bool keyCheckPending = false;  // a key test stopped for a tick: it tests the key on resume
  bool readingLine = false;
  std::optional<AbortCause> abort;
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
// done when the wait is made; awaiting it stops the show when a tick is due
// (uncapped: always), and for good when the show is leaving its acts.
struct [[nodiscard]] Wait {
  Machine& machine;
  bool ready;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(coroutine_handle<> h) const noexcept { machine.resumePoint = h; }
  void await_resume() const noexcept {}
};

// Go on unless a tick is due or the show is leaving its acts.
inline Wait AfterTimeMoved(Machine& m) {
  return {m, !m.Stopping() && !m.uncapped && !m.TickDue()};
}
// Go on unless the show is leaving its acts.
inline Wait UnlessStopping(Machine& m) {
  return {m, !m.Stopping()};
}

}  // namespace nordax
