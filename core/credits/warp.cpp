#include "credits/warp.h"

#include <algorithm>

#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "control/abort.h"
#include "credits/displacement.h"
#include "display/adapter.h"
#include "display/smear.h"
#include "palette/fades.h"

namespace nordax {
namespace {

// One frame of the wave at the phase of this frame; the phase then moves on.
void WarpFrame(Stage& stage, Real& phase, uint8_t amplitude) {
  WarpPanel(stage, 1, amplitude, static_cast<uint16_t>(Round(phase)));
  phase = Extended{phase} + Extended{4};
  FlipBackScreen(stage);
  KeyTest(stage);
}

void StillPanel(Stage& stage) {
  BeginAct(stage, kActStillPanel);
  FlipPanelScreenTop(stage);
  std::copy(PanelScreen(stage).begin(), PanelScreen(stage).end(), stage.backScreen.begin());
  stage.host.DelayMs(5000);  // no key test
}

void Ripple(Stage& stage, Real& phase) {
  BeginAct(stage, kActRipple);
  ResetClock(stage);
  do {
    RippleBackScreen(stage, 1, 5, static_cast<uint16_t>(Round(phase)));
    phase = Extended{phase} + Extended{4};
    SmearBackScreen(stage);
    FlipBackScreen(stage);
    KeyTest(stage);
  } while (!ClockPassed(stage, 10));
}

void FadeToBlack(Stage& stage) {
  BeginAct(stage, kActFadeToBlack);
  do {
    FadeToBlackStep(stage);
    KeyTest(stage);
  } while (!FadeToBlackStep(stage));
}

}  // namespace

void PanelWarpAct(Stage& stage, Real& phase) {
  BeginAct(stage, kActWarpIn);
  phase = 0;
  for (int amplitude = 1; amplitude <= 50; ++amplitude) {
    WarpFrame(stage, phase, static_cast<uint8_t>(amplitude));
  }
  BeginAct(stage, kActWarpHold);
  ResetClock(stage);
  do {
    WarpFrame(stage, phase, 50);
  } while (!ClockPassed(stage, 10));
  BeginAct(stage, kActWarpOut);
  for (int amplitude = 50; amplitude >= 1; --amplitude) {
    WarpFrame(stage, phase, static_cast<uint8_t>(amplitude));
  }
}

void RippleAct(Stage& stage, Real& phase) {
  StillPanel(stage);
  Ripple(stage, phase);
  FadeToBlack(stage);
}

}  // namespace nordax
