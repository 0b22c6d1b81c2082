#pragma once

#include <cstdint>
#include <span>

namespace nordax {

struct Stage;

// One step of the show: work done at once, or one of its waits. A wait does
// its work at once too (the copy is made, the time moved); the show then
// stops there when a tick is due (uncapped: always), and for good when it
// is leaving its acts. Where it stops is data (ScriptPosition), so the
// whole show is: a saved show goes on from there.
enum class StepKind : uint8_t {
  kWork,      // work(stage)
  kDelay,     // wait `value` ms
  kFlip,      // copy an image to the screen (`value`: a Flip)
  kKeyTest,   // if a key is waiting, abort
  kAcquire,   // take a work buffer (`value`: a Buffer)
  kReadLine,  // take keys into the line being read, until it ends
};

enum class Flip : uint8_t { kBack, kBackTop, kPanel, kPanelTop };
enum class Buffer : uint8_t { kSparkTable, kFadeSteps, kFadeLevels, kShiftScreen, kPanelScreen };

struct Step {
  StepKind kind = StepKind::kWork;
  uint16_t value = 0;
  void (*work)(Stage&) = nullptr;
};

constexpr Step Work(void (*work)(Stage&)) {
  return {StepKind::kWork, 0, work};
}
constexpr Step Delay(uint16_t ms) {
  return {StepKind::kDelay, ms, nullptr};
}
constexpr Step FlipTo(Flip flip) {
  return {StepKind::kFlip, static_cast<uint16_t>(flip), nullptr};
}
constexpr Step kKeyTest{StepKind::kKeyTest, 0, nullptr};
constexpr Step Acquire(Buffer buffer) {
  return {StepKind::kAcquire, static_cast<uint16_t>(buffer), nullptr};
}
constexpr Step kReadLine{StepKind::kReadLine, 0, nullptr};

// One act as the show plays it: what it does before its first pass, and one
// pass, played again until `ends` (looked at after each pass) says it is
// over. An entry without a pass is its set-up alone; one without an act
// number belongs to the act before it.
struct ActScript {
  int act = 0;
  std::span<const Step> setUp;
  std::span<const Step> pass;
  bool (*ends)(Stage&) = nullptr;
};

// Where the show is in its script: the entry, whether in its set-up or its
// passes, the next step, and the passes made.
struct ScriptPosition {
  enum class Part : uint8_t { kShow, kAbort };
  enum class Phase : uint8_t { kBegin, kSetUp, kPass };
  Part part = Part::kShow;
  Phase phase = Phase::kBegin;
  uint16_t entry = 0;
  uint16_t step = 0;
  uint32_t passes = 0;
};

}  // namespace nordax
