#include "credits/warp.h"

#include <algorithm>
#include <array>

#include "credits/displacement.h"
#include "display/adapter.h"
#include "display/smear.h"
#include "machine/act_parts.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "palette/fades.h"

namespace nordax {
namespace {

// One frame of the wave at the phase of this frame; the phase then moves on.
void WarpFrame(Stage& s, uint8_t amplitude) {
  Real& phase = s.acts.warp.phase;
  WarpPanel(s, 1, amplitude, static_cast<uint16_t>(Round(phase)));
  phase = Extended{phase} + Extended{4};
}

// Act 17: the panel starts to wave, amplitude 1 rising to 50.
void StartWarp(Stage& s) {
  s.acts.warp = {.phase = 0, .amplitude = 0};
}
void WarpWider(Stage& s) {
  WarpFrame(s, ++s.acts.warp.amplitude);
}
constexpr Step kStartWarp[] = {Work(StartWarp)};
constexpr Step kWarpInPass[] = {Work(WarpWider), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kWarpInAct{kActWarpIn, kStartWarp, kWarpInPass, AfterPasses<50>};

// Act 18: the panel waves at amplitude 50.
void WarpFull(Stage& s) {
  WarpFrame(s, 50);
}
constexpr Step kWarpHoldPass[] = {Work(WarpFull), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kWarpHoldAct{kActWarpHold, kResetClockOnly, kWarpHoldPass, SecondsPassed<10>};

// Act 19: the waving dies down, amplitude 50 falling to 1.
void StartWarpOut(Stage& s) {
  s.acts.warp.amplitude = 51;
}
void WarpNarrower(Stage& s) {
  WarpFrame(s, --s.acts.warp.amplitude);
}
constexpr Step kStartWarpOut[] = {Work(StartWarpOut)};
constexpr Step kWarpOutPass[] = {Work(WarpNarrower), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kWarpOutAct{kActWarpOut, kStartWarpOut, kWarpOutPass, AfterPasses<50>};

// Act 20: the panel stands still, one wait of 5 s and no key test.
void PanelToBack(Stage& s) {
  std::copy(PanelScreen(s).begin(), PanelScreen(s).end(), s.backScreen.begin());
}
constexpr Step kStillPanel[] = {FlipTo(Flip::kPanelTop), Work(PanelToBack), Delay(5000)};
constexpr ActScript kStillPanelAct{kActStillPanel, kStillPanel, {}, nullptr};

// Act 21: the panel ripples and smears.
void Ripple(Stage& s) {
  Real& phase = s.acts.warp.phase;
  RippleBackScreen(s, 1, 5, static_cast<uint16_t>(Round(phase)));
  phase = Extended{phase} + Extended{4};
  SmearBackScreen(s);
}
constexpr Step kRipplePass[] = {Work(Ripple), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kRippleAct{kActRipple, kResetClockOnly, kRipplePass, SecondsPassed<10>};

// Act 22: the picture fades to black, two steps a pass: one in the pass,
// and one more in the end test, which ends the act once it has faded.
void FadeOnce(Stage& s) {
  FadeToBlackStep(s);
}
constexpr Step kFadePass[] = {Work(FadeOnce), kKeyTest};
constexpr ActScript kFadeAct{kActFadeToBlack, {}, kFadePass, FadeToBlackStep};

constexpr std::array<ActScript, 6> kWarp = {kWarpInAct,     kWarpHoldAct, kWarpOutAct,
                                            kStillPanelAct, kRippleAct,   kFadeAct};

}  // namespace

std::span<const ActScript> WarpActs() {
  return kWarp;
}

}  // namespace nordax
