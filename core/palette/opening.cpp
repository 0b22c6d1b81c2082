#include "palette/opening.h"

#include <array>
#include <string_view>

#include "machine/acts.h"
#include "machine/clock.h"
#include "numbers/decimals.h"
#include "machine/stage.h"
#include "control/abort.h"
#include "control/acquire.h"
#include "display/adapter.h"
#include "display/font.h"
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

void SetUp(Stage& stage, FadeTargets& targets) {
  BeginAct(stage, kActFadeIn);
  DrawOpeningBackground(stage.backScreen);
  SetBlackPalette(stage);
  AcquireFadeLevels(stage);
  for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(stage) + 6 * i, Real{});
  AcquireFadeSteps(stage);
  PrepareFadeIn(stage, targets);
  FlipBackScreen(stage);
  stage.host.DelayMs(1000);
}

void FadeIn(Stage& stage, const FadeTargets& targets) {
  do {
    FadeInStep(stage, targets);
    stage.host.DelayMs(90);
    KeyTest(stage);
  } while (!FadeInStep(stage, targets));
}

void Flow(Stage& stage) {
  BeginAct(stage, kActFlow);
  ResetClock(stage);
  do {
    CyclePalette(stage, 5);
    KeyTest(stage);
    stage.host.DelayMs(10);
  } while (!ClockPassed(stage, 2));
}

// Register 255 rises by one on every other pass until its red reaches 63.
void Brighten(Stage& stage, uint8_t& toggle, std::string_view word) {
  BeginAct(stage, kActBrighten);
  DrawText(stage, word, kTitleX, kTitleY, kTitleColour);
  bool bright = false;
  do {
    toggle = static_cast<uint8_t>(1 - toggle);
    const DacEntry c = GetDacEntry(stage, kTitleColour);
    bright = c.red >= 63;
    if (!bright) {
      SetDacEntry(stage, kTitleColour, static_cast<uint8_t>(c.red + toggle),
                  static_cast<uint8_t>(c.green + toggle), static_cast<uint8_t>(c.blue + toggle));
    }
    KeyTest(stage);
    CyclePalette(stage, 5);
    stage.host.DelayMs(10);
  } while (!bright);
}

// Two seconds of flow with the key test after the wait, as the word stands
// and rests and in the fast flow.
void FlowWaitFirst(Stage& stage, uint8_t places) {
  do {
    CyclePalette(stage, places);
    stage.host.DelayMs(10);
    KeyTest(stage);
  } while (!ClockPassed(stage, 2));
}

void Stand(Stage& stage) {
  BeginAct(stage, kActStand);
  ResetClock(stage);
  FlowWaitFirst(stage, 5);
}

void Rest(Stage& stage) {
  BeginAct(stage, kActRest);
  SetDacEntry(stage, kTitleColour, 0, 0, 0);
  ResetClock(stage);
  FlipBackScreen(stage);
  FlowWaitFirst(stage, 5);
}

void SpeedUp(Stage& stage, Real& speed) {
  BeginAct(stage, kActSpeedUp);
  speed = 5;
  do {
    KeyTest(stage);
    speed = Extended{speed} + kOneTenth;
    CyclePalette(stage, static_cast<uint8_t>(Round(speed)));
    stage.host.DelayMs(10);
  } while (!(Extended{speed} > Extended{35}));
}

void FastFlow(Stage& stage) {
  BeginAct(stage, kActFastFlow);
  ResetClock(stage);
  FlowWaitFirst(stage, 36);
}

void WhiteOut(Stage& stage) {
  BeginAct(stage, kActWhiteOut);
  bool complete = false;
  do {
    KeyTest(stage);
    complete = FadeToWhiteStep(stage);
  } while (!complete);
}

}  // namespace

void PlayOpening(Stage& stage, OpeningState& opening) {
  SetUp(stage, opening.fadeTargets);
  FadeIn(stage, opening.fadeTargets);
  Flow(stage);
  opening.titleToggle = 0;
  for (std::string_view word : kTitleWords) {
    Brighten(stage, opening.titleToggle, word);
    Stand(stage);
    Rest(stage);
  }
  SpeedUp(stage, opening.cycleSpeed);
  FastFlow(stage);
  WhiteOut(stage);
}

}  // namespace nordax
