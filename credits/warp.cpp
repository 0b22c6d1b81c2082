/*
 * Plays the panel screen through a wave that swells, holds and dies away, then shows it still,
 * ripples it and fades it out. The wave and the ripple share warpPhase: PanelWarpAct starts it at
 * 0 and RippleAct carries on from there, so it is meant to run second.
 */
#include "credits/warp.h"

#include <algorithm>

#include "credits/displacement.h"
#include "display/smear.h"
#include "palette/fades.h"
#include "show/abort.h"
#include "show/acts.h"
#include "show/clock.h"
#include "show/runtime.h"
#include "show/show.h"

namespace nordax {
namespace {

// One frame of the wave at the phase of this frame; the phase then moves on.
void WarpFrame(Show& show, uint8_t amplitude) {
  WarpPanel(show, 1, amplitude, static_cast<uint16_t>(Round(show.warpPhase)));
  // Four units a frame, so the 50 frames of the wave-in move the phase by 200.
  show.warpPhase = Extended{show.warpPhase} + Extended{4};
  FlipBackScreen(show);
  KeyTest(show);
}

void StillPanel(Show& show) {
  BeginAct(show, kActStillPanel);
  FlipPanelScreenTop(show);
  // The whole panel goes to the back screen, because the ripple and the smear work there.
  std::copy(PanelScreen(show).begin(), PanelScreen(show).end(), show.backScreen.begin());
  DelayMs(show, 5000);  // no key test
}

void Ripple(Show& show) {
  BeginAct(show, kActRipple);
  ResetClock(show);
  do {
    RippleBackScreen(show, 1, 5, static_cast<uint16_t>(Round(show.warpPhase)));
    show.warpPhase = Extended{show.warpPhase} + Extended{4};
    SmearBackScreen(show);
    FlipBackScreen(show);
    KeyTest(show);
  } while (!ClockPassed(show, 10));
}

void FadeToBlack(Show& show) {
  BeginAct(show, kActFadeToBlack);
  do {
    // Each pass takes two fade steps with the key test between them; only the second one's result
    // ends the loop.
    FadeToBlackStep(show);
    KeyTest(show);
  } while (!FadeToBlackStep(show));
}

}  // namespace

void PanelWarpAct(Show& show) {
  BeginAct(show, kActWarpIn);
  show.warpPhase = 0;
  for (int amplitude = 1; amplitude <= 50; ++amplitude) {
    WarpFrame(show, static_cast<uint8_t>(amplitude));
  }
  BeginAct(show, kActWarpHold);
  ResetClock(show);
  do {
    WarpFrame(show, 50);
  } while (!ClockPassed(show, 10));
  BeginAct(show, kActWarpOut);
  for (int amplitude = 50; amplitude >= 1; --amplitude) {
    WarpFrame(show, static_cast<uint8_t>(amplitude));
  }
}

void RippleAct(Show& show) {
  StillPanel(show);
  Ripple(show);
  FadeToBlack(show);
}

}  // namespace nordax
