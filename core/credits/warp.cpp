#include "credits/warp.h"

#include <algorithm>
#include <array>

#include "credits/displacement.h"
#include "display/adapter.h"
#include "display/smear.h"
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

// Act 18: the panel waves at amplitude 50.
void WarpFull(Stage& s) {
  WarpFrame(s, 50);
}
bool TenSecondsPassed(Stage& s) {
  return ClockPassed(s, 10);
}
constexpr Step kResetClock[] = {Work(ResetClock)};
constexpr Step kWarpHoldPass[] = {Work(WarpFull), FlipTo(Flip::kBack), kKeyTest};

// Act 19: the waving dies down, amplitude 50 falling to 1.
void StartWarpOut(Stage& s) {
  s.acts.warp.amplitude = 51;
}
void WarpNarrower(Stage& s) {
  WarpFrame(s, --s.acts.warp.amplitude);
}
constexpr Step kStartWarpOut[] = {Work(StartWarpOut)};
constexpr Step kWarpOutPass[] = {Work(WarpNarrower), FlipTo(Flip::kBack), kKeyTest};

// Act 20: the panel stands still, one wait of 5 s and no key test.
void PanelToBack(Stage& s) {
  std::copy(PanelScreen(s).begin(), PanelScreen(s).end(), s.backScreen.begin());
}
constexpr Step kStillPanel[] = {FlipTo(Flip::kPanelTop), Work(PanelToBack), Delay(5000)};

// Act 21: the panel ripples and smears.
void Ripple(Stage& s) {
  Real& phase = s.acts.warp.phase;
  RippleBackScreen(s, 1, 5, static_cast<uint16_t>(Round(phase)));
  phase = Extended{phase} + Extended{4};
  SmearBackScreen(s);
}
constexpr Step kRipplePass[] = {Work(Ripple), FlipTo(Flip::kBack), kKeyTest};

// Act 22: the picture fades to black, two steps a pass.
void FadeOnce(Stage& s) {
  FadeToBlackStep(s);
}
constexpr Step kFadePass[] = {Work(FadeOnce), kKeyTest};

constexpr std::array<ActScript, 6> kWarp = {{
    {kActWarpIn, kStartWarp, kWarpInPass, AfterPasses<50>},
    {kActWarpHold, kResetClock, kWarpHoldPass, TenSecondsPassed},
    {kActWarpOut, kStartWarpOut, kWarpOutPass, AfterPasses<50>},
    {kActStillPanel, kStillPanel, {}, nullptr},
    {kActRipple, kResetClock, kRipplePass, TenSecondsPassed},
    {kActFadeToBlack, {}, kFadePass, FadeToBlackStep},
}};

}  // namespace

std::span<const ActScript> WarpActs() {
  return kWarp;
}

}  // namespace nordax
