#include "palette/opening.h"

#include <array>
#include <string_view>

#include "display/adapter.h"
#include "display/font.h"
#include "machine/act_parts.h"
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

void CycleFive(Stage& s) {
  CyclePalette(s, 5);
}

// Act 1: the striped background comes up out of black, two fade steps a
// pass: one in the pass, and one more in the end test, which ends the act
// once the colours are in. Both fade tables are taken first, the levels all
// 0.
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
bool FadeInOnceMoreTillIn(Stage& s) {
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
constexpr ActScript kFadeInAct{kActFadeIn, kFadeInSetUp, kFadeInPass, FadeInOnceMoreTillIn};

// Act 2: the colours flow.
constexpr Step kFlowPass[] = {Work(CycleFive), kKeyTest, Delay(10)};
constexpr ActScript kFlowAct{kActFlow, kResetClockOnly, kFlowPass, SecondsPassed<2>};

// Before the title words: register 255 rises on every other pass.
void StartTitleWords(Stage& s) {
  s.acts.opening.titleToggle = 0;
  s.acts.opening.word = 0;
}
constexpr Step kStartTitleWords[] = {Work(StartTitleWords)};
constexpr ActScript kStartTitleWordsEntry{0, kStartTitleWords, {}, nullptr};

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
constexpr ActScript kBrightenAct{kActBrighten, kDrawTitleWord, kBrightenPass, Bright};

// Acts 4 and 5: the word stands, then is gone, while the colours flow, the
// key test after the wait.
void HideTitle(Stage& s) {
  SetDacEntry(s, kTitleColour, 0, 0, 0);
}
constexpr Step kRestSetUp[] = {Work(HideTitle), Work(ResetClock), FlipTo(Flip::kBack)};
constexpr Step kStandPass[] = {Work(CycleFive), Delay(10), kKeyTest};
constexpr ActScript kStandAct{kActStand, kResetClockOnly, kStandPass, SecondsPassed<2>};
constexpr ActScript kRestAct{kActRest, kRestSetUp, kStandPass, SecondsPassed<2>};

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
constexpr ActScript kSpeedUpAct{kActSpeedUp, kStartSpeedUp, kSpeedUpPass, AtFullSpeed};

// Act 7: the flow at its highest speed.
void CycleFast(Stage& s) {
  CyclePalette(s, 36);
}
constexpr Step kFastFlowPass[] = {Work(CycleFast), Delay(10), kKeyTest};
constexpr ActScript kFastFlowAct{kActFastFlow, kResetClockOnly, kFastFlowPass, SecondsPassed<2>};

// Act 8: the whole screen fades to white, one step a pass, made by the end
// test, which ends the act once it is white.
constexpr Step kWhiteOutPass[] = {kKeyTest};
constexpr ActScript kWhiteOutAct{kActWhiteOut, {}, kWhiteOutPass, FadeToWhiteStep};

// Acts 3 to 5 play once for each title word.
constexpr auto kOpening = [] {
  std::array<ActScript, 3 + 3 * kTitleWords.size() + 3> acts{};
  size_t n = 0;
  for (const ActScript& act : {kFadeInAct, kFlowAct, kStartTitleWordsEntry}) acts[n++] = act;
  for (size_t word = 0; word < kTitleWords.size(); ++word) {
    for (const ActScript& act : {kBrightenAct, kStandAct, kRestAct}) acts[n++] = act;
  }
  for (const ActScript& act : {kSpeedUpAct, kFastFlowAct, kWhiteOutAct}) acts[n++] = act;
  return acts;
}();

}  // namespace

std::span<const ActScript> OpeningActs() {
  return kOpening;
}

}  // namespace nordax
