#include "palette/opening.h"

#include <array>
#include <string_view>

#include "display/adapter.h"
#include "display/font.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "numbers/decimals.h"
#include "palette/cycle.h"
#include "palette/fades.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

constexpr std::array<std::string_view, 6> kTitleWords = {
    "U:NORDAX", "PRESENTS", " DROMBAK", " :::::::", "ETT KANSKE", " KUL DEMO",
};
constexpr int16_t kTitleX = 125;
constexpr int16_t kTitleY = 95;
constexpr uint8_t kTitleColour = 255;

bool TwoSecondsPassed(Stage& s) {
  return ClockPassed(s, 2);
}
void CycleFive(Stage& s) {
  CyclePalette(s, 5);
}

// Act 1: the striped background comes up out of black; both fade tables
// are taken first, the levels all 0.
void DrawBlackBackground(Stage& s) {
  DrawOpeningBackground(s.backScreen);
  SetBlackPalette(s);
}
void ClearFadeLevels(Stage& s) {
  for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(s) + 6 * i, Real{});
}
void PrepareFade(Stage& s) {
  PrepareFadeIn(s, s.acts.opening.fadeTargets);
}
void FadeInOnce(Stage& s) {
  FadeInStep(s, s.acts.opening.fadeTargets);
}
bool FadedIn(Stage& s) {
  return FadeInStep(s, s.acts.opening.fadeTargets);
}
constexpr Step kFadeInSetUp[] = {
    Work(DrawBlackBackground),
    Acquire(Buffer::kFadeLevels),
    Work(ClearFadeLevels),
    Acquire(Buffer::kFadeSteps),
    Work(PrepareFade),
    FlipTo(Flip::kBack),
    Delay(1000),
};
constexpr Step kFadeInPass[] = {Work(FadeInOnce), Delay(90), kKeyTest};

// Act 2: the colours flow.
constexpr Step kResetClock[] = {Work(ResetClock)};
constexpr Step kFlowPass[] = {Work(CycleFive), kKeyTest, Delay(10)};

// Before the title words: register 255 rises on every other pass.
void StartTitleWords(Stage& s) {
  s.acts.opening.titleToggle = 0;
  s.acts.opening.word = 0;
}
constexpr Step kStartTitleWords[] = {Work(StartTitleWords)};

// Act 3: title word k comes up out of black and brightens to white, register
// 255 rising by one on every other pass until its red reaches 63.
// (A state brought back from outside may say that every word was drawn.)
void DrawTitleWord(Stage& s) {
  uint8_t& word = s.acts.opening.word;
  if (word < kTitleWords.size()) DrawText(s, kTitleWords[word++], kTitleX, kTitleY, kTitleColour);
}
void Brighten(Stage& s) {
  OpeningState& o = s.acts.opening;
  o.titleToggle = static_cast<uint8_t>(1 - o.titleToggle);
  const DacEntry c = GetDacEntry(s, kTitleColour);
  o.bright = c.red >= 63;
  if (!o.bright) {
    SetDacEntry(s, kTitleColour, static_cast<uint8_t>(c.red + o.titleToggle),
                static_cast<uint8_t>(c.green + o.titleToggle),
                static_cast<uint8_t>(c.blue + o.titleToggle));
  }
}
bool Bright(Stage& s) {
  return s.acts.opening.bright;
}
constexpr Step kDrawTitleWord[] = {Work(DrawTitleWord)};
constexpr Step kBrightenPass[] = {Work(Brighten), kKeyTest, Work(CycleFive), Delay(10)};

// Acts 4 and 5: the word stands, then is gone, while the colours flow, the
// key test after the wait.
void HideTitle(Stage& s) {
  SetDacEntry(s, kTitleColour, 0, 0, 0);
}
constexpr Step kRestSetUp[] = {Work(HideTitle), Work(ResetClock), FlipTo(Flip::kBack)};
constexpr Step kStandPass[] = {Work(CycleFive), Delay(10), kKeyTest};

// Act 6: the flow speeds up by a tenth of a place each pass.
void StartSpeedUp(Stage& s) {
  s.acts.opening.cycleSpeed = 5;
}
void SpeedUp(Stage& s) {
  Real& speed = s.acts.opening.cycleSpeed;
  speed = Extended{speed} + kOneTenth;
  CyclePalette(s, static_cast<uint8_t>(Round(speed)));
}
bool AtFullSpeed(Stage& s) {
  return Extended{s.acts.opening.cycleSpeed} > Extended{35};
}
constexpr Step kStartSpeedUp[] = {Work(StartSpeedUp)};
constexpr Step kSpeedUpPass[] = {kKeyTest, Work(SpeedUp), Delay(10)};

// Act 7: the flow at its highest speed.
void CycleFast(Stage& s) {
  CyclePalette(s, 36);
}
constexpr Step kFastFlowPass[] = {Work(CycleFast), Delay(10), kKeyTest};

// Act 8: the whole screen fades to white, one step a pass.
constexpr Step kWhiteOutPass[] = {kKeyTest};

constexpr ActScript kBrightenAct{kActBrighten, kDrawTitleWord, kBrightenPass, Bright};
constexpr ActScript kStandAct{kActStand, kResetClock, kStandPass, TwoSecondsPassed};
constexpr ActScript kRestAct{kActRest, kRestSetUp, kStandPass, TwoSecondsPassed};

constexpr auto kOpening = [] {
  std::array<ActScript, 3 + 3 * kTitleWords.size() + 3> acts{};
  size_t n = 0;
  acts[n++] = {kActFadeIn, kFadeInSetUp, kFadeInPass, FadedIn};
  acts[n++] = {kActFlow, kResetClock, kFlowPass, TwoSecondsPassed};
  acts[n++] = {0, kStartTitleWords, {}, nullptr};
  for (size_t word = 0; word < kTitleWords.size(); ++word) {
    acts[n++] = kBrightenAct;
    acts[n++] = kStandAct;
    acts[n++] = kRestAct;
  }
  acts[n++] = {kActSpeedUp, kStartSpeedUp, kSpeedUpPass, AtFullSpeed};
  acts[n++] = {kActFastFlow, kResetClock, kFastFlowPass, TwoSecondsPassed};
  acts[n++] = {kActWhiteOut, {}, kWhiteOutPass, FadeToWhiteStep};
  return acts;
}();

}  // namespace

std::span<const ActScript> OpeningActs() {
  return kOpening;
}

}  // namespace nordax
