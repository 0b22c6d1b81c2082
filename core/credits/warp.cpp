/*
 * Runs the panel's wave, ripple and fade as acts that each loop over frames. A warp or ripple
 * frame is drawn into the back screen, flipped, and followed by a key test. The caller owns the
 * phase: PanelWarpAct starts it at 0, and RippleAct goes on from the value it is given.
 */
#include "credits/warp.h"

#include <algorithm>

#include "control/waits.h"
#include "credits/displacement.h"
#include "display/adapter.h"
#include "display/smear.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "palette/fades.h"

namespace nordax {
namespace {

// One frame of the wave at the phase of this frame; the phase then moves on.
Task WarpFrame(Stage& stage, Real& phase, uint8_t amplitude) {
  WarpPanel(stage, 1, amplitude, static_cast<uint16_t>(Round(phase)));
  // With step 1 and a steady amplitude, as in the hold, moving on by 4 lets ComputeShifts keep 196
  // of 200 row shifts and 316 of 320 column shifts.
  phase = Extended{phase} + Extended{4};
  co_await FlipBackScreen(stage);
  co_await KeyTest(stage);
}

Task StillPanel(Stage& stage) {
  BeginAct(stage, kActStillPanel);
  co_await FlipPanelScreenTop(stage);
  // The ripple starts from the back screen and uses the panel as scratch, so the picture must be
  // copied over first.
  std::copy(PanelScreen(stage).begin(), PanelScreen(stage).end(), stage.backScreen.begin());
  co_await DelayMs(stage, 5000);  // no key test
}

Task Ripple(Stage& stage, Real& phase) {
  BeginAct(stage, kActRipple);
  ResetClock(stage);
  do {
    RippleBackScreen(stage, 1, 5, static_cast<uint16_t>(Round(phase)));
    phase = Extended{phase} + Extended{4};
    // The smeared result is the next frame's source, so ripple and blur build up from frame to
    // frame.
    SmearBackScreen(stage);
    co_await FlipBackScreen(stage);
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 10));
}

Task FadeToBlack(Stage& stage) {
  BeginAct(stage, kActFadeToBlack);
  // Each round takes two fade steps, and the result of the second decides whether to go on.
  do {
    FadeToBlackStep(stage);
    co_await KeyTest(stage);
  } while (!FadeToBlackStep(stage));
}

}  // namespace

Task PanelWarpAct(Stage& stage, Real& phase) {
  BeginAct(stage, kActWarpIn);
  phase = 0;
  for (int amplitude = 1; amplitude <= 50; ++amplitude) {
    co_await WarpFrame(stage, phase, static_cast<uint8_t>(amplitude));
  }
  BeginAct(stage, kActWarpHold);
  ResetClock(stage);
  do {
    co_await WarpFrame(stage, phase, 50);
  } while (!ClockPassed(stage, 10));
  BeginAct(stage, kActWarpOut);
  for (int amplitude = 50; amplitude >= 1; --amplitude) {
    co_await WarpFrame(stage, phase, static_cast<uint8_t>(amplitude));
  }
}

Task RippleAct(Stage& stage, Real& phase) {
  co_await StillPanel(stage);
  co_await Ripple(stage, phase);
  co_await FadeToBlack(stage);
}

}  // namespace nordax
