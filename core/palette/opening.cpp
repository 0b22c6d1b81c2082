/*
 * Plays the first eight acts as coroutines that PlayOpening awaits one after another. The
 * background is drawn once; after that nearly all motion comes from turning or fading the palette,
 * with waits and key tests between the steps. Turning leaves register 255 alone, so it can carry
 * the title words. Each act starts from the palette the one before it left, so their order
 * matters.
 */
#include "palette/opening.h"

#include <array>
#include <string_view>

#include "control/acquire.h"
#include "control/waits.h"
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

Task SetUp(Stage& stage, FadeTargets& targets) {
  BeginAct(stage, kActFadeIn);
  DrawOpeningBackground(stage.backScreen);
  // Black before the flip below, so the background stays unseen until FadeIn raises the colours.
  SetBlackPalette(stage);
  co_await AcquireFadeLevels(stage);
  // FadeInStep adds to these levels, so they must start at zero.
  for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(stage) + 6 * i, Real{});
  co_await AcquireFadeSteps(stage);
  PrepareFadeIn(stage, targets);
  co_await FlipBackScreen(stage);
  co_await DelayMs(stage, 1000);
}

// Two steps for each wait of 90 ms. The highest target, 31, takes 62 steps, so the loop ends in
// its 32nd pass, when the second step finds nothing to raise.
Task FadeIn(Stage& stage, const FadeTargets& targets) {
  do {
    FadeInStep(stage, targets);
    co_await DelayMs(stage, 90);
    co_await KeyTest(stage);
  } while (!FadeInStep(stage, targets));
}

Task Flow(Stage& stage) {
  BeginAct(stage, kActFlow);
  ResetClock(stage);
  do {
    CyclePalette(stage, 5);
    co_await KeyTest(stage);
    co_await DelayMs(stage, 10);
  } while (!ClockPassed(stage, 2));
}

// Register 255 rises by one on every other pass until its red reaches 63.
Task Brighten(Stage& stage, uint8_t& toggle, std::string_view word) {
  BeginAct(stage, kActBrighten);
  DrawText(stage, word, kTitleX, kTitleY, kTitleColour);
  bool bright = false;
  do {
    // The toggle starts at 0, so odd passes add 1: from black, red is 63 after pass 125, and pass
    // 126 ends the loop with the toggle back at 0.
    toggle = static_cast<uint8_t>(1 - toggle);
    const DacEntry c = GetDacEntry(stage, kTitleColour);
    bright = c.red >= 63;
    if (!bright) {
      SetDacEntry(stage, kTitleColour, static_cast<uint8_t>(c.red + toggle),
                  static_cast<uint8_t>(c.green + toggle), static_cast<uint8_t>(c.blue + toggle));
    }
    co_await KeyTest(stage);
    CyclePalette(stage, 5);
    co_await DelayMs(stage, 10);
  } while (!bright);
}

// Two seconds of flow with the key test after the wait, as the word stands
// and rests and in the fast flow.
Task FlowWaitFirst(Stage& stage, uint8_t places) {
  do {
    CyclePalette(stage, places);
    co_await DelayMs(stage, 10);
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 2));
}

Task Stand(Stage& stage) {
  BeginAct(stage, kActStand);
  ResetClock(stage);
  co_await FlowWaitFirst(stage, 5);
}

Task Rest(Stage& stage) {
  BeginAct(stage, kActRest);
  // Brighten stops once red is 63, so without this reset the next word would not fade in.
  SetDacEntry(stage, kTitleColour, 0, 0, 0);
  ResetClock(stage);
  co_await FlipBackScreen(stage);
  co_await FlowWaitFirst(stage, 5);
}

Task SpeedUp(Stage& stage, Real& speed) {
  BeginAct(stage, kActSpeedUp);
  speed = 5;
  do {
    co_await KeyTest(stage);
    // The fraction is kept between passes and rounded only for the turn: about 300 passes take it
    // from 5 to 35, one place short of FastFlow.
    speed = Extended{speed} + kOneTenth;
    CyclePalette(stage, static_cast<uint8_t>(Round(speed)));
    co_await DelayMs(stage, 10);
  } while (!(Extended{speed} > Extended{35}));
}

Task FastFlow(Stage& stage) {
  BeginAct(stage, kActFastFlow);
  ResetClock(stage);
  co_await FlowWaitFirst(stage, 36);
}

Task WhiteOut(Stage& stage) {
  BeginAct(stage, kActWhiteOut);
  bool complete = false;
  // There is no delay here, only the key test. Register 255 is still black from the last Rest, so
  // this takes 64 passes.
  do {
    co_await KeyTest(stage);
    complete = FadeToWhiteStep(stage);
  } while (!complete);
}

}  // namespace

Task PlayOpening(Stage& stage, OpeningState& opening) {
  co_await SetUp(stage, opening.fadeTargets);
  co_await FadeIn(stage, opening.fadeTargets);
  co_await Flow(stage);
  opening.titleToggle = 0;
  for (std::string_view word : kTitleWords) {
    co_await Brighten(stage, opening.titleToggle, word);
    co_await Stand(stage);
    co_await Rest(stage);
  }
  co_await SpeedUp(stage, opening.cycleSpeed);
  co_await FastFlow(stage);
  co_await WhiteOut(stage);
}

}  // namespace nordax
