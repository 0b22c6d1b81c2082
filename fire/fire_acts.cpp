#include "fire/fire_acts.h"

#include "display/flicker_line.h"
#include "fire/bouncing_line.h"
#include "fire/fire_field.h"
#include "fire/fountain.h"
#include "palette/ramps.h"
#include "show/abort.h"
#include "show/acts.h"
#include "show/clock.h"
#include "show/show.h"

namespace nordax {
namespace {

void FireAct(Show& show) {
  BeginAct(show, kActFire);
  ReleaseAllBuffers(show);
  AcquireSparkTable(show);
  SetFirePalette(show);
  ClearSparks(show);
  ClearEmbers(show);
  // The back screen is not cleared: the fire starts from the opening's picture.
  ResetClock(show);
  do {
    StepFountain(show, 5, 5, 0);
    FlipBackScreen(show);
    KeyTest(show);
  } while (!ClockPassed(show, 10));
}

void FountainAct(Show& show) {
  BeginAct(show, kActFountain);
  ResetClock(show);
  do {
    const uint8_t noSpawn = ClockPassed(show, 5) ? 1 : 0;
    StepFountain(show, 700, 5, noSpawn);
    FlipBackScreenTop(show);
    KeyTest(show);
  } while (!ClockPassed(show, 13));
}

void BurnDown(Show& show) {
  BeginAct(show, kActBurnDown);
  for (int pass = 0; pass < 5; ++pass) {
    SetFireBase(show.backScreen, static_cast<uint8_t>(-6));
    FlipBackScreenTop(show);
    KeyTest(show);
  }
}

void BouncingLineAct(Show& show) {
  BeginAct(show, kActBouncingLine);
  StartBouncingLine(show);
  ResetClock(show);
  do {
    BouncingLine& l = show.line;
    StepBouncingLine(l);
    DrawFlickerLine(show, static_cast<int16_t>(l.x1), static_cast<int16_t>(l.y1),
                    static_cast<int16_t>(l.x2), static_cast<int16_t>(l.y2));
    JitterFireBase(show);
    FireFall(show.backScreen, 5);
    KeyTest(show);  // before the copy: an aborted pass never shows its frame
    FlipBackScreenTop(show);
  } while (!ClockPassed(show, 15));
}

// No key test: a key pressed now is seen by the dot ring's first pass.
void ClosingFlare(Show& show) {
  BeginAct(show, kActClosingFlare);
  for (int pass = 0; pass < 3; ++pass) {
    SetFireBase(show.backScreen, static_cast<uint8_t>(-1));
    FlipBackScreenTop(show);
  }
}

}  // namespace

void PlayFireActs(Show& show) {
  FireAct(show);
  FountainAct(show);
  BurnDown(show);
  BouncingLineAct(show);
  ClosingFlare(show);
}

}  // namespace nordax
