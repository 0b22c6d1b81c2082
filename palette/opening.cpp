/*
 * Runs the opening from black to white, act by act, in the order PlayOpening sets. Each act blocks
 * until it is over, and its loop calls KeyTest on every pass. The acts hand on state through the
 * palette and show.opening, above all register 255, which colours the title words.
 */
#include "palette/opening.h"

#include <array>
#include <string_view>

#include "display/font.h"
#include "palette/cycle.h"
#include "palette/fades.h"
#include "palette/ramps.h"
#include "show/abort.h"
#include "show/acts.h"
#include "show/clock.h"
#include "show/runtime.h"
#include "show/show.h"

namespace nordax {
namespace {

constexpr std::array<std::string_view, 6> kTitleWords = {
    "U:NORDAX", "PRESENTS", " DROMBAK", " :::::::", "ETT KANSKE", " KUL DEMO",
};
constexpr int16_t kTitleX = 125;
constexpr int16_t kTitleY = 95;
constexpr uint8_t kTitleColour = 255;

void SetUp(Show& show) {
  BeginAct(show, kActFadeIn);
  DrawOpeningBackground(show.backScreen);
  // Black before the flip, so the background reaches the screen unseen.
  SetBlackPalette(show);
  AcquireFadeLevels(show);
  // The levels are running sums, so they start at 0 to match the black palette.
  for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(show) + 6 * i, Real{});
  AcquireFadeSteps(show);
  PrepareFadeIn(show);
  FlipBackScreen(show);
  DelayMs(show, 1000);
}

// Both calls advance the fade, so a pass moves it two steps around one wait; only the second
// result ends the loop.
void FadeIn(Show& show) {
  do {
    FadeInStep(show);
    DelayMs(show, 90);
    KeyTest(show);
  } while (!FadeInStep(show));
}

void Flow(Show& show) {
  BeginAct(show, kActFlow);
  // ClockPassed measures from here, so the reset has to come before the loop.
  ResetClock(show);
  do {
    CyclePalette(show, 5);
    KeyTest(show);
    DelayMs(show, 10);
  } while (!ClockPassed(show, 2));
}

// Register 255 rises by one on every other pass until its red reaches 63.
void Brighten(Show& show, std::string_view word) {
  BeginAct(show, kActBrighten);
  DrawText(show, word, kTitleX, kTitleY, kTitleColour);
  bool bright = false;
  do {
    OpeningState& o = show.opening;
    // The toggle alternates 1, 0, 1 and so on. From 0, red gains its 63rd step on pass 125, and
    // pass 126 reads 63 and ends the loop.
    o.titleToggle = static_cast<uint8_t>(1 - o.titleToggle);
    const DacEntry c = GetDacEntry(show, kTitleColour);
    bright = c.red >= 63;
    if (!bright) {
      SetDacEntry(show, kTitleColour, static_cast<uint8_t>(c.red + o.titleToggle),
                  static_cast<uint8_t>(c.green + o.titleToggle),
                  static_cast<uint8_t>(c.blue + o.titleToggle));
    }
    KeyTest(show);
    CyclePalette(show, 5);
    DelayMs(show, 10);
  } while (!bright);
}

// Two seconds of flow with the key test after the wait, as the word stands
// and rests and in the fast flow.
void FlowWaitFirst(Show& show, uint8_t places) {
  do {
    CyclePalette(show, places);
    DelayMs(show, 10);
    KeyTest(show);
  } while (!ClockPassed(show, 2));
}

void Stand(Show& show) {
  BeginAct(show, kActStand);
  ResetClock(show);
  FlowWaitFirst(show, 5);
}

void Rest(Show& show) {
  BeginAct(show, kActRest);
  // Hides the word before the flip and leaves the register at 0, from where the next Brighten
  // starts.
  SetDacEntry(show, kTitleColour, 0, 0, 0);
  ResetClock(show);
  FlipBackScreen(show);
  FlowWaitFirst(show, 5);
}

void SpeedUp(Show& show) {
  BeginAct(show, kActSpeedUp);
  Real& speed = show.opening.cycleSpeed;
  // Climbs from 5 by 0.1 a pass, so passing 35 takes about 300 passes. CyclePalette takes whole
  // places, so the fraction builds up in cycleSpeed and only the rounded value is handed over.
  speed = 5;
  do {
    KeyTest(show);
    speed = Extended{speed} + Extended{0.1L};
    CyclePalette(show, static_cast<uint8_t>(Round(speed)));
    DelayMs(show, 10);
  } while (!(Extended{speed} > Extended{35}));
}

void FastFlow(Show& show) {
  BeginAct(show, kActFastFlow);
  ResetClock(show);
  FlowWaitFirst(show, 36);
}

void WhiteOut(Show& show) {
  BeginAct(show, kActWhiteOut);
  bool complete = false;
  do {
    KeyTest(show);
    complete = FadeToWhiteStep(show);
  } while (!complete);
}

}  // namespace

void PlayOpening(Show& show) {
  SetUp(show);
  FadeIn(show);
  Flow(show);
  // Makes the first pass of the first word add 1.
  show.opening.titleToggle = 0;
  for (std::string_view word : kTitleWords) {
    Brighten(show, word);
    Stand(show);
    Rest(show);
  }
  SpeedUp(show);
  FastFlow(show);
  WhiteOut(show);
}

}  // namespace nordax
