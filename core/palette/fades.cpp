/*
 * Moves the palette one step per call towards a red and green ramp, white or black. The registers
 * themselves hold the progress, and the fade in also sums fractions in the stage's level buffer.
 * PrepareFadeIn must therefore run before FadeInStep, with the levels at zero.
 */
#include "palette/fades.h"

#include "control/abort.h"
#include "display/adapter.h"
#include "machine/stage.h"

namespace nordax {
namespace {

constexpr int kRealBytes = 6;

}  // namespace

void PrepareFadeIn(Stage& stage, FadeTargets& targets) {
  uint8_t* steps = FadeStepsBytes(stage);
  // Entry 255 keeps the caller's value; the opening passes 0, so FadeInStep leaves the title
  // colour alone.
  for (int i = 0; i <= 254; ++i) {
    // Both halves meet at 31: 127 / 4 = 31 and 63 - 128 / 4 = 31; 254 gives 0.
    const int target = i <= 127 ? i / 4 : 63 - i / 4;
    targets[i] = static_cast<uint8_t>(target);
    StoreReal(steps + kRealBytes * i, static_cast<Extended>(target) / Extended{63});
  }
}

bool FadeInStep(Stage& stage, const FadeTargets& targets) {
  // Without its tables the step aborts the show, which stops at the pass's
  // next wait; the step reports the fade not complete, so nothing else runs
  // before that wait.
  if (stage.buffers.fadeLevels.allocated == 0 || stage.buffers.fadeSteps.allocated == 0) {
    RequestAbort(stage, AbortCause::kBufferMissing);
    return false;
  }
  uint8_t* levels = FadeLevelsBytes(stage);
  const uint8_t* steps = FadeStepsBytes(stage);
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    const DacEntry c = GetDacEntry(stage, index);
    if (targets[i] > c.red) {
      uint8_t* level = levels + kRealBytes * i;
      // The register holds whole levels only, so the sum is kept in the buffer: for target 31 the
      // step is 31/63, and the 62nd sum, 30.51, rounds to 31.
      const Real next = Extended{LoadReal(level)} + Extended{LoadReal(steps + kRealBytes * i)};
      StoreReal(level, next);
      const auto v = static_cast<uint8_t>(Round(next));
      SetDacEntry(stage, index, v, v, c.blue);
      complete = false;
    }
  }
  return complete;
}

bool FadeToWhiteStep(Stage& stage) {
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    DacEntry c = GetDacEntry(stage, index);
    // 189 is 3 * 63. The test comes before the change, so from black 63 calls return false and the
    // 64th true.
    if (c.red + c.green + c.blue < 189) complete = false;
    for (uint8_t* v : {&c.red, &c.green, &c.blue}) {
      if (*v < 63) ++*v;
    }
    SetDacEntry(stage, index, c.red, c.green, c.blue);
  }
  return complete;
}

bool FadeToBlackStep(Stage& stage) {
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    DacEntry c = GetDacEntry(stage, index);
    if (c.red + c.green + c.blue > 0) complete = false;
    for (uint8_t* v : {&c.red, &c.green, &c.blue}) {
      if (*v > 0) --*v;
    }
    SetDacEntry(stage, index, c.red, c.green, c.blue);
  }
  return complete;
}

}  // namespace nordax
