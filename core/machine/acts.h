#pragma once

#include "nordax/core.h"

namespace nordax {

struct Stage;

// The 22 acts in the order they play.
enum Act : int {
  kActFadeIn = 1,
  kActFlow,
  kActBrighten,
  kActStand,
  kActRest,
  kActSpeedUp,
  kActFastFlow,
  kActWhiteOut,
  kActFire,
  kActFountain,
  kActBurnDown,
  kActBouncingLine,
  kActClosingFlare,
  kActRingLoop,
  kActGlowTail,
  kActPanelHold,
  kActWarpIn,
  kActWarpHold,
  kActWarpOut,
  kActStillPanel,
  kActRipple,
  kActFadeToBlack,
};

// Marks the start of an act's set-up: frames from here on belong to it.
void BeginAct(Stage& stage, Act act);

}  // namespace nordax
