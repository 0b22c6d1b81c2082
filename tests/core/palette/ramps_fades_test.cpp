/*
 * Runs the palette ramps and fades against a stage in graphics mode and reads the DAC registers
 * back. The fixture supplies the order a fade-in needs: levels acquired and zeroed, then steps
 * acquired, then PrepareFadeIn to fill targets and steps. The tests then call a fade's step
 * function until it reports completion, and check both the number of calls and the registers left
 * behind. Registers 0 and 255 get checks of their own because ramps and fades treat them
 * differently from the rest.
 */
#include <gtest/gtest.h>

#include "control/abort.h"
#include "control/acquire.h"
#include "control/waits.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "numbers/real.h"
#include "palette/cycle.h"
#include "palette/fades.h"
#include "palette/ramps.h"
#include "support/rig.h"

namespace nordax {
namespace {

class FadeTest : public ::testing::Test {
 protected:
  FadeTest() { SetVideoMode(stage, kGraphicsMode); }

  void FillPalette(DacEntry c) {
    for (int i = 0; i <= 255; ++i)
      SetDacEntry(stage, static_cast<uint8_t>(i), c.red, c.green, c.blue);
  }
  DacEntry At(int i) const { return GetDacEntry(stage, static_cast<uint8_t>(i)); }

  void ReadyFadeIn() {
    (void)AcquireFadeLevels(stage);
    // A stored real takes 6 bytes, so entry i begins at byte 6 * i and entry 255 at byte 1530. The
    // levels must start from zero: the call counts and first-step values below assume that the
    // first step shows just one step's worth.
    for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(stage) + 6 * i, Real{});
    (void)AcquireFadeSteps(stage);
    // Comes after AcquireFadeSteps because it writes the step table as well as `targets`.
    PrepareFadeIn(stage, targets);
  }

  // Calls `step` until it reports complete; returns the number of calls.
  template <typename Step>
  int CallsToComplete(Step step) {
    // The completing call is counted too. The limit makes a fade that does not end return -1 and
    // fail its test instead of hanging it.
    for (int calls = 1; calls <= 1000; ++calls) {
      if (step(stage)) return calls;
    }
    return -1;
  }

  Stage stage{Rig::TestSettings()};
  FadeTargets targets{};
};

TEST_F(FadeTest, RampsHoldTheirTables) {
  // The rows sit on both sides of each bend in a ramp. Gold, for instance, climbs by one for four
  // registers: 3 / 4 gives 0, 4 / 4 gives 1 and 127 / 4 gives 31.
  const struct {
    void (*ramp)(Stage&);
    int index;
    DacEntry expected;
  } cases[] = {
      {SetFirePalette, 63, {63, 31, 0}},  {SetFirePalette, 64, {63, 31, 0}},
      {SetFirePalette, 126, {63, 62, 0}}, {SetFirePalette, 127, {63, 62, 0}},
      {SetFirePalette, 189, {63, 0, 0}},  {SetFirePalette, 255, {63, 0, 0}},
      {SetFirePalette, 1, {1, 0, 0}},     {SetGoldPalette, 1, {0, 0, 0}},
      {SetGoldPalette, 3, {0, 0, 0}},     {SetGoldPalette, 4, {1, 1, 0}},
      {SetGoldPalette, 127, {31, 31, 0}}, {SetGoldPalette, 128, {31, 31, 0}},
      {SetGoldPalette, 255, {0, 0, 0}},   {SetRingPalette, 31, {31, 31, 31}},
      {SetRingPalette, 32, {31, 31, 31}}, {SetRingPalette, 94, {62, 31, 0}},
      {SetRingPalette, 95, {63, 31, 0}},  {SetRingPalette, 156, {63, 62, 0}},
      {SetRingPalette, 157, {63, 63, 0}}, {SetRingPalette, 255, {63, 63, 0}},
      {SetBlackPalette, 0, {0, 0, 0}},    {SetBlackPalette, 255, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // No row expects {7, 8, 9}, so a register that the ramp fails to write shows up as a mismatch.
    FillPalette({7, 8, 9});
    c.ramp(stage);
    EXPECT_EQ(At(c.index), c.expected) << "register " << c.index;
    // Black is the one ramp in the table that also writes register 0; the others must leave the
    // filler there.
    if (c.ramp != SetBlackPalette) {
      EXPECT_EQ(At(0), (DacEntry{7, 8, 9}));
    }
  }
}

TEST_F(FadeTest, PrepareFadeInFillsTargetsAndStepsButNotEntry255) {
  // A marker that no target can equal, as the targets here go no higher than 31.
  targets[255] = 99;
  ReadyFadeIn();
  // Targets climb as i / 4 and fall as (255 - i) / 4: entry 131 gives 124 / 4 = 31, entry 132
  // gives 123 / 4 = 30.
  const struct {
    int index;
    uint8_t target;
  } cases[] = {{0, 0}, {1, 0}, {4, 1}, {127, 31}, {128, 31}, {131, 31}, {132, 30}, {254, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(targets[static_cast<size_t>(c.index)], c.target) << c.index;
    const Real step = LoadReal(FadeStepsBytes(stage) + 6 * c.index);
    // The expected quotient goes through Real first, so it is rounded just as the stored step was
    // and the comparison can be exact.
    EXPECT_EQ(Extended{step}, Extended{Real(static_cast<Extended>(c.target) / Extended{63})})
        << c.index;
  }
  EXPECT_EQ(targets[255], 99);
}

TEST_F(FadeTest, FadeInFromBlackCompletesOnItsSixtyThirdCall) {
  SetBlackPalette(stage);
  ReadyFadeIn();
  // A step is target / 63, so the 63rd addition brings the level up to its target, and that same
  // call reports completion.
  EXPECT_EQ(CallsToComplete([&](Stage& s) { return FadeInStep(s, targets); }), 63);
  for (int i = 1; i <= 254; ++i) {
    const uint8_t t = targets[static_cast<size_t>(i)];
    ASSERT_EQ(At(i), (DacEntry{t, t, 0})) << i;
  }
  EXPECT_EQ(At(0), (DacEntry{0, 0, 0}));
  EXPECT_EQ(At(255), (DacEntry{0, 0, 0}));
}

TEST_F(FadeTest, FadeInLeavesRegistersAtOrAboveTargetAndKeepsBlue) {
  SetBlackPalette(stage);
  ReadyFadeIn();
  SetDacEntry(stage, 100, 25, 7, 9);  // target 25
  SetDacEntry(stage, 101, 40, 1, 2);
  // Red alone decides. Green 50 is above the target, yet it is overwritten along with red, while
  // register 100 keeps its green 7 because its red has already arrived.
  SetDacEntry(stage, 120, 0, 50, 33);  // target 30: red below it
  FadeInStep(stage, targets);
  EXPECT_EQ(At(100), (DacEntry{25, 7, 9}));
  EXPECT_EQ(At(101), (DacEntry{40, 1, 2}));
  EXPECT_EQ(At(120), (DacEntry{0, 0, 33}));  // 30/63 rounds to 0; blue kept
}

TEST_F(FadeTest, FadeInWithoutItsTablesAbortsBeforeAnyRegister) {
  // Each round acquires exactly one of the two tables, so either absence must be enough to abort.
  for (bool levels : {false, true}) {
    Stage s{Rig::TestSettings()};
    SetVideoMode(s, kGraphicsMode);
    if (levels) (void)AcquireFadeLevels(s);
    if (!levels) (void)AcquireFadeSteps(s);
    // Taken after the mode is set, so that only writes made by the fade step can change it.
    const uint64_t writes = s.machine.counts.paletteWrites;
    EXPECT_FALSE(FadeInStep(s, FadeTargets{}));
    EXPECT_EQ(s.machine.abort, AbortCause::kBufferMissing);
    EXPECT_EQ(s.machine.counts.paletteWrites, writes);
    // The fade's pass stops at its wait.
    EXPECT_FALSE(DelayMs(s, 90).ready);
  }
}

TEST_F(FadeTest, WhiteOutFromGoldTakesSixtyFourCallsRotatedOrNot) {
  for (int turn : {0, 17}) {
    SetDacEntry(stage, 0, 1, 2, 3);
    SetGoldPalette(stage);
    if (turn != 0) CyclePalette(stage, static_cast<uint8_t>(turn));
    // Gold has blue 0 throughout, which needs 63 raises of one; the 64th call finds nothing left
    // to change. Rotation moves entries about without altering that distance, so the count stays
    // the same.
    EXPECT_EQ(CallsToComplete(FadeToWhiteStep), 64);
    for (int i = 1; i <= 255; ++i) ASSERT_EQ(At(i), (DacEntry{63, 63, 63})) << i;
    EXPECT_EQ(At(0), (DacEntry{1, 2, 3}));
  }
}

TEST_F(FadeTest, FadesCompleteOnlyOnTheCallThatChangesNothing) {
  FillPalette({63, 63, 63});
  EXPECT_EQ(CallsToComplete(FadeToWhiteStep), 1);
  SetDacEntry(stage, 42, 62, 63, 63);
  // The first call raises red from 62 to 63 and so still counts as a change; the second reports
  // completion.
  EXPECT_EQ(CallsToComplete(FadeToWhiteStep), 2);
  EXPECT_EQ(At(42), (DacEntry{63, 63, 63}));

  FillPalette({0, 0, 0});
  EXPECT_EQ(CallsToComplete(FadeToBlackStep), 1);
  SetGoldPalette(stage);  // largest component 31
  // 31 calls bring the largest component down to 0, and one more finds nothing to lower.
  EXPECT_EQ(CallsToComplete(FadeToBlackStep), 32);
}

}  // namespace
}  // namespace nordax
