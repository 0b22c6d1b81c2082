/*
 * Plays the whole opening on a rig and checks its acts, waits and palette changes. PlayAndSplit
 * steps the rig to its end and cuts the run into one ActRun per act begun, reading the machine's
 * running totals as differences. The fixture does this in its constructor, so each test starts
 * from a finished run and looks only at the records, or at the screens and palette left behind.
 * RingTurn turns two neighbouring palette snapshots into a number of places, which is how the
 * speed-up is measured.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/acts.h"
#include "machine/stage.h"
#include "palette/opening.h"
#include "support/rig.h"

namespace nordax {
namespace {

using Palette = std::array<DacEntry, 256>;

// What the opening did in one act: its key tests, its waits, and the
// palette when it began and at each wait.
struct ActRun {
  int act;
  Palette atBegin;
  int keyTests = 0;
  std::vector<uint64_t> delays;
  std::vector<Palette> atDelays;
};

// At 1000 ticks a second every wait of the opening reaches a tick, so each
// step after the first ends at one wait: what changed in a step is one
// wait's pass.
std::vector<ActRun> PlayAndSplit(Rig& rig) {
  rig.Play(AfterWork(SelectGraphicsMode, OpeningActs()));
  std::vector<ActRun> runs;
  const Machine& m = rig.machine();
  uint64_t delayed = 0;
  size_t begun = 0;
  for (bool going = true; going;) {
    going = rig.Step();
    // One step can begin several acts; a wait seen in that step is then credited to the last of
    // them.
    for (; begun < rig.begun.size(); ++begun) {
      runs.push_back({rig.begun[begun].act, rig.begun[begun].palette});
    }
    if (runs.empty()) continue;
    // The total only grows, so a change means this step reached a wait, and the difference is its
    // length. Two waits in one step would be merged into one entry.
    if (m.counts.delayMs != delayed) {
      runs.back().delays.push_back(m.counts.delayMs - delayed);
      runs.back().atDelays.push_back(rig.adapter().dac);
      delayed = m.counts.delayMs;
    }
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    // An act's tests run from its own beginning to the next one's, or to the final total for the
    // last act. This needs runs and rig.begun to match index by index.
    const uint64_t end = i + 1 < runs.size() ? rig.begun[i + 1].counts.keyTests : m.counts.keyTests;
    runs[i].keyTests = static_cast<int>(end - rig.begun[i].counts.keyTests);
  }
  return runs;
}

// The places registers 2 to 254 moved up between two palettes, or -1 when no
// single turn of the ring explains the change.
int RingTurn(const Palette& before, const Palette& after) {
  int found = -1;
  for (int n = 0; n < 253; ++n) {
    bool match = true;
    for (int j = 2; j <= 254 && match; ++j) {
      // Adding 253 keeps the remainder from going negative: for j = 2 and n = 5, (0 - 5 + 253) %
      // 253 is 248, so the source is register 250.
      const int from = 2 + (j - 2 - n + 253) % 253;
      match = after[static_cast<size_t>(j)] == before[static_cast<size_t>(from)];
    }
    if (match) {
      // A ring of repeating colours fits more than one turn, so the answer would be ambiguous.
      if (found != -1) return -1;
      found = n;
    }
  }
  return found;
}

Settings ThousandTicks() {
  Settings s = Rig::TestSettings();
  s.fps = 1000;
  return s;
}

class OpeningTest : public ::testing::Test {
 protected:
  OpeningTest() : runs(PlayAndSplit(rig)) {}
  std::vector<ActRun> Runs(int act) const {
    std::vector<ActRun> out;
    for (const auto& r : runs) {
      if (r.act == act) out.push_back(r);
    }
    return out;
  }

  // Must be declared before runs and stage, since members are initialised in this order and both
  // use it.
  Rig rig{ThousandTicks()};
  std::vector<ActRun> runs;
  Stage& stage = rig.stage();
};

TEST_F(OpeningTest, ActsRunInOrderWithTheirPassCounts) {
  std::vector<int> order = {kActFadeIn, kActFlow};
  for (int k = 0; k < 6; ++k) order.insert(order.end(), {kActBrighten, kActStand, kActRest});
  order.insert(order.end(), {kActSpeedUp, kActFastFlow, kActWhiteOut});
  EXPECT_EQ(rig.acts(), order);

  const auto fadeIn = Runs(kActFadeIn).at(0);
  EXPECT_EQ(fadeIn.keyTests, 32);
  // One wait more than the key tests: 1000 ms first, then 32 of 90 ms.
  ASSERT_EQ(fadeIn.delays.size(), 33u);
  EXPECT_EQ(fadeIn.delays[0], 1000);
  for (size_t i = 1; i < fadeIn.delays.size(); ++i) EXPECT_EQ(fadeIn.delays[i], 90);

  for (const auto& word : Runs(kActBrighten)) {
    EXPECT_EQ(word.keyTests, 126);
    EXPECT_EQ(word.atBegin[255], (DacEntry{0, 0, 0}));
  }
  for (const auto& stand : Runs(kActStand)) EXPECT_EQ(stand.atBegin[255], (DacEntry{63, 63, 63}));

  EXPECT_EQ(Runs(kActSpeedUp).at(0).keyTests, 300);
  EXPECT_EQ(Runs(kActWhiteOut).at(0).keyTests, 64);
}

TEST_F(OpeningTest, SpeedUpTurnsFromFiveToThirtyFivePlaces) {
  const auto speedUp = Runs(kActSpeedUp).at(0);
  ASSERT_EQ(speedUp.atDelays.size(), 300u);
  // No wait precedes the first pass, so it is compared with the palette the act began with.
  std::vector<int> turns = {RingTurn(speedUp.atBegin, speedUp.atDelays[0])};
  for (size_t i = 1; i < speedUp.atDelays.size(); ++i) {
    turns.push_back(RingTurn(speedUp.atDelays[i - 1], speedUp.atDelays[i]));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(turns[static_cast<size_t>(i)], 5) << i;
  EXPECT_EQ(turns[5], 6);
  for (size_t i = 294; i < 300; ++i) EXPECT_EQ(turns[i], 35) << i;
  EXPECT_EQ(turns[293], 34);
}

TEST_F(OpeningTest, EndsWhiteOverTheBackground) {
  const Adapter& a = rig.adapter();
  EXPECT_EQ(a.dac[0], (DacEntry{0, 0, 0}));
  for (int i = 1; i <= 255; ++i) EXPECT_EQ(a.dac[static_cast<size_t>(i)], (DacEntry{63, 63, 63}));
  Screen expected;
  DrawOpeningBackground(expected);
  EXPECT_EQ(stage.backScreen, expected);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), a.vga.begin()));
  EXPECT_EQ(stage.buffers.fadeLevels.allocated, 1);
  EXPECT_EQ(stage.buffers.fadeSteps.allocated, 1);
}

}  // namespace
}  // namespace nordax
