#include "fire/fire_acts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "control/acquire.h"
#include "display/adapter.h"
#include "fire/bouncing_line.h"
#include "fire/fountain.h"
#include "machine/acts.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

// Every start value a coordinate can be given, stepped long enough to bounce
// off both bounds several times.
TEST(BouncingLineTest, EndsStayWithinTheScreenBody) {
  const struct {
    uint16_t step, above, below, firstStart, lastStart, lowest, highest;
    uint8_t growing;
  } cases[] = {
      {5, 313, 6, 10, 309, 1, 318, 1},  // x1
      {5, 193, 6, 10, 159, 1, 198, 1},  // y1
      {4, 314, 5, 10, 309, 1, 318, 0},  // x2
      {3, 195, 4, 10, 159, 1, 198, 0},  // y2
  };
  for (const auto& c : cases) {
    int lowest = 65535, highest = 0;
    for (uint16_t start = c.firstStart; start <= c.lastStart; ++start) {
      uint16_t v = start;
      uint8_t growing = c.growing;
      for (int frame = 0; frame < 1000; ++frame) {
        StepCoordinate(v, growing, c.step, c.above, c.below);
        lowest = std::min<int>(lowest, v);
        highest = std::max<int>(highest, v);
      }
    }
    EXPECT_EQ(lowest, c.lowest) << "step " << c.step;
    EXPECT_EQ(highest, c.highest) << "step " << c.step;
  }
}

TEST(BouncingLineTest, StartsDrawnInTheOrderX1Y1X2Y2) {
  auto stage = std::make_unique<Stage>(Rig::TestSettings());
  RandomGenerator g = stage->random;
  BouncingLine l;
  StartBouncingLine(l, stage->random);
  EXPECT_EQ(l.x1, g.Random(300) + 10);
  EXPECT_EQ(l.y1, g.Random(150) + 10);
  EXPECT_EQ(l.x2, g.Random(300) + 10);
  EXPECT_EQ(l.y2, g.Random(150) + 10);
  EXPECT_EQ(l.x1Growing, 1);
  EXPECT_EQ(l.y1Growing, 1);
  EXPECT_EQ(l.x2Growing, 0);
  EXPECT_EQ(l.y2Growing, 0);
}

int LiveSparks(Stage& stage) {
  int live = 0;
  for (int k = 1; k <= kSparkRecords; ++k) live += SparkRecord(stage, k)[kSparkRecordBytes - 1];
  return live;
}

// The five acts in one run: frames and key tests per act, the sparks in the
// air, and the line's ends. Each pass shows one frame, and the state after a
// step is that of the pass whose frame it showed.
TEST(FireActsTest, ActsRunTheirFramesKeyTestsAndSparks) {
  Rig rig;
  rig.recordFrames = true;
  Stage& stage = rig.stage();
  const FireState& fire = stage.acts.fire;
  rig.Play(AfterWork(SelectGraphicsMode, FireActs()));
  int mostLive[kActCount + 1] = {};
  int fountainLiveAfterFiveSeconds = -1;
  bool fountainGrewLate = false;
  bool lineLeftTheBody = false;
  uint64_t fountainStart = 0;
  while (rig.Step()) {
    if (!rig.tick().frame) continue;
    const int act = rig.tick().act;
    const uint64_t now = rig.machine().now;
    if (act == kActFire || act == kActFountain) {
      const int live = LiveSparks(stage);
      mostLive[act] = std::max(mostLive[act], live);
      if (act == kActFountain && fountainStart == 0) fountainStart = now;
      // A pass that saw 5 s at its start: from then on sparks only land.
      if (act == kActFountain && now - fountainStart > 5'100'000) {
        if (fountainLiveAfterFiveSeconds >= 0 && live > fountainLiveAfterFiveSeconds) {
          fountainGrewLate = true;
        }
        fountainLiveAfterFiveSeconds = live;
      }
    }
    if (act == kActBouncingLine) {
      const BouncingLine& l = fire.line;
      lineLeftTheBody |= l.x1 < 1 || l.x1 > 318 || l.x2 < 1 || l.x2 > 318 || l.y1 < 1 ||
                         l.y1 > 198 || l.y2 < 1 || l.y2 > 198;
    }
  }
  std::map<int, int> keyTests;
  for (size_t i = 0; i < rig.begun.size(); ++i) {
    const uint64_t end =
        i + 1 < rig.begun.size() ? rig.begun[i + 1].counts.keyTests : rig.machine().counts.keyTests;
    keyTests[rig.begun[i].act] += static_cast<int>(end - rig.begun[i].counts.keyTests);
  }

  std::map<int, int> frames;
  for (const auto& f : rig.frames) ++frames[f.act];
  EXPECT_EQ(frames[kActBurnDown], 5);
  EXPECT_EQ(frames[kActClosingFlare], 3);
  EXPECT_EQ(keyTests[kActBurnDown], 5);
  EXPECT_EQ(keyTests[kActClosingFlare], 0);
  EXPECT_EQ(keyTests[kActFire], frames[kActFire]);
  EXPECT_GE(frames[kActFire] * 14286, 10'000'000);
  EXPECT_GE(frames[kActFountain] * 14286, 13'000'000);
  EXPECT_GE(frames[kActBouncingLine] * 14286, 15'000'000);

  EXPECT_GT(mostLive[kActFire], 0);
  EXPECT_LE(mostLive[kActFire], 5);
  EXPECT_GT(mostLive[kActFountain], 5);
  EXPECT_LE(mostLive[kActFountain], 700);
  EXPECT_FALSE(fountainGrewLate);
  EXPECT_FALSE(lineLeftTheBody);
  // The flare leaves the base row at 255; the table is still held.
  for (int x = 0; x < 320; ++x) ASSERT_EQ(stage.backScreen[199 * 320 + x], 255);
  EXPECT_EQ(stage.buffers.sparkTable.allocated, 1);
}

}  // namespace
}  // namespace nordax
