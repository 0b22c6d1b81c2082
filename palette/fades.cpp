/*
 * Moves palette registers 1 to 255 one step per call and leaves register 0 alone. PrepareFadeIn
 * works out targets and increments and must run before FadeInStep, which adds them up in the fade
 * levels. The fades to white and black need no preparation.
 */
#include "palette/fades.h"

#include "display/adapter.h"
#include "show/abort.h"
#include "show/show.h"

namespace nordax {
namespace {

constexpr int kRealBytes = 6;

}  // namespace

void PrepareFadeIn(Show& show) {
  uint8_t* steps = FadeStepsBytes(show);
  for (int i = 0; i <= 254; ++i) {
    // A ramp up and down again: 0 at register 0, 31 at 127 and 128, 0 at 254.
    const int target = i <= 127 ? i / 4 : 63 - i / 4;
    show.fadeTargets[i] = static_cast<uint8_t>(target);
    StoreReal(steps + kRealBytes * i, static_cast<Extended>(target) / Extended{63.0L});
  }
}

bool FadeInStep(Show& show) {
  if (show.buffers.fadeLevels.allocated == 0) AbortShow(show, AbortCause::kBufferMissing);
  if (show.buffers.fadeSteps.allocated == 0) AbortShow(show, AbortCause::kBufferMissing);
  uint8_t* levels = FadeLevelsBytes(show);
  const uint8_t* steps = FadeStepsBytes(show);
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    const DacEntry c = GetDacEntry(show, index);
    if (show.fadeTargets[i] > c.red) {
      uint8_t* level = levels + kRealBytes * i;
      // The level keeps the fraction that the register cannot hold. For target 20 the step is
      // about 0.317, so the first two levels, 0.317 and 0.635, round to 0 and 1.
      const Real next = Extended{LoadReal(level)} + Extended{LoadReal(steps + kRealBytes * i)};
      StoreReal(level, next);
      const auto v = static_cast<uint8_t>(Round(next));
      SetDacEntry(show, index, v, v, c.blue);
      complete = false;
    }
  }
  return complete;
}

bool FadeToWhiteStep(Show& show) {
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    DacEntry c = GetDacEntry(show, index);
    // 189 is 3 * 63, full white. The test precedes the increment, so the call that reaches white
    // still returns false.
    if (c.red + c.green + c.blue < 189) complete = false;
    for (uint8_t* v : {&c.red, &c.green, &c.blue}) {
      if (*v < 63) ++*v;
    }
    SetDacEntry(show, index, c.red, c.green, c.blue);
  }
  return complete;
}

bool FadeToBlackStep(Show& show) {
  bool complete = true;
  for (int i = 1; i <= 255; ++i) {
    const auto index = static_cast<uint8_t>(i);
    DacEntry c = GetDacEntry(show, index);
    if (c.red + c.green + c.blue > 0) complete = false;
    for (uint8_t* v : {&c.red, &c.green, &c.blue}) {
      if (*v > 0) --*v;
    }
    SetDacEntry(show, index, c.red, c.green, c.blue);
  }
  return complete;
}

}  // namespace nordax
