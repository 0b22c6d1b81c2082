/*
 * Plays five acts in a fixed order on one back screen, each starting from the picture the one
 * before left. The first act acquires the spark table and clears the sparks and embers; the second
 * carries on with all three, so it cannot run alone. Each pass changes the back screen and then
 * flips it.
 */
#include "fire/fire_acts.h"

#include "control/acquire.h"
#include "control/waits.h"
#include "display/adapter.h"
#include "display/flicker_line.h"
#include "fire/bouncing_line.h"
#include "fire/fire_field.h"
#include "fire/fountain.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

Task FireAct(Stage& stage, EmberRow& embers) {
  BeginAct(stage, kActFire);
  ReleaseAllBuffers(stage);
  co_await AcquireSparkTable(stage);
  SetFirePalette(stage);
  // This has to follow the acquire, since without a table ClearSparks returns at once, and the
  // alive bytes would keep whatever the memory held.
  ClearSparks(stage);
  ClearEmbers(embers);
  // The back screen is not cleared: the fire starts from the opening's picture.
  ResetClock(stage);
  do {
    StepFountain(stage, embers, 5, 5, 0);
    co_await FlipBackScreen(stage);
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 10));
}

Task FountainAct(Stage& stage, EmberRow& embers) {
  BeginAct(stage, kActFountain);
  ResetClock(stage);
  do {
    // From 5 on no spark starts, but those in flight still move and land until 13. Embers are not
    // cleared between the acts, so columns hit earlier keep heating the base row.
    const uint8_t noSpawn = ClockPassed(stage, 5) ? 1 : 0;
    StepFountain(stage, embers, 700, 5, noSpawn);
    co_await FlipBackScreenTop(stage);
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 13));
}

Task BurnDown(Stage& stage) {
  BeginAct(stage, kActBurnDown);
  for (int pass = 0; pass < 5; ++pass) {
    // As a byte, -6 is 250, so the base row stays hot while the filter runs.
    SetFireBase(stage.backScreen, static_cast<uint8_t>(-6));
    co_await FlipBackScreenTop(stage);
    co_await KeyTest(stage);
  }
}

Task BouncingLineAct(Stage& stage, BouncingLine& l) {
  BeginAct(stage, kActBouncingLine);
  StartBouncingLine(l, stage.random);
  ResetClock(stage);
  do {
    StepBouncingLine(l);
    DrawFlickerLine(stage, static_cast<int16_t>(l.x1), static_cast<int16_t>(l.y1),
                    static_cast<int16_t>(l.x2), static_cast<int16_t>(l.y2));
    JitterFireBase(stage);
    FireFall(stage.backScreen, 5);
    co_await KeyTest(stage);  // before the copy: an aborted pass never shows its frame
    co_await FlipBackScreenTop(stage);
  } while (!ClockPassed(stage, 15));
}

// No key test: a key pressed now is seen by the dot ring's first pass.
Task ClosingFlare(Stage& stage) {
  BeginAct(stage, kActClosingFlare);
  for (int pass = 0; pass < 3; ++pass) {
    SetFireBase(stage.backScreen, static_cast<uint8_t>(-1));
    co_await FlipBackScreenTop(stage);
  }
}

}  // namespace

Task PlayFireActs(Stage& stage, FireState& fire) {
  co_await FireAct(stage, fire.embers);
  co_await FountainAct(stage, fire.embers);
  co_await BurnDown(stage);
  co_await BouncingLineAct(stage, fire.line);
  co_await ClosingFlare(stage);
}

}  // namespace nordax
