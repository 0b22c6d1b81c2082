#include "fire/fountain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/abort.h"
#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

// How many draws took the generator from `from` to `to`.
int DrawsBetween(RandomGenerator from, uint32_t to) {
  for (int n = 0; n < 100000; ++n, from.Step()) {
    if (from.seed == to) return n;
  }
  return -1;
}

// The seed whose next step gives `next`: the step's multiplier is odd, so it
// has an inverse modulo 2^32.
uint32_t SeedBefore(uint32_t next) {
  const uint32_t a = 134775813u;
  uint32_t inverse = a;
  for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
  return (next - 1u) * inverse;
}

// A show with a cleared spark table and no embers.
struct Fountain {
  std::unique_ptr<Stage> stage = std::make_unique<Stage>(Rig::TestSettings());
  EmberRow embers{};

  Fountain() {
    (void)AcquireSparkTable(*stage);
    ClearSparks(*stage);
    ClearEmbers(embers);
  }

  void Put(int k, const Spark& s) { StoreSpark(SparkRecord(*stage, k), s); }
  Spark Get(int k) { return LoadSpark(SparkRecord(*stage, k)); }

  // A live spark that has fallen a while.
  static Spark Falling(Extended x, Extended y, Extended speedX, Extended speedY) {
    Spark s;
    s.x = x;
    s.y = y;
    s.prevY = y;
    s.speedX = speedX;
    s.speedY = speedY;
    s.accelY = Extended{0.1L};
    s.alive = 1;
    return s;
  }

  std::vector<int> Live() {
    std::vector<int> live;
    for (int k = 1; k <= kSparkRecords; ++k) {
      if (Get(k).alive != 0) live.push_back(k);
    }
    return live;
  }

  // Steps once and returns the number of random draws it took.
  int Step(uint16_t count, uint8_t noSpawn) {
    const RandomGenerator before = stage->random;
    StepFountain(*stage, embers, count, 5, noSpawn);
    return DrawsBetween(before, stage->random.seed);
  }
};

struct FountainTest : ::testing::Test, Fountain {};

TEST_F(FountainTest, WithoutTableAborts) {
  ReleaseAllBuffers(*stage);
  SetVideoMode(*stage, kGraphicsMode);
  stage->backScreen.fill(7);
  ClearSparks(*stage);  // no table: nothing to free, no abort
  EXPECT_FALSE(stage->machine.Stopping());
  StepFountain(*stage, embers, 5, 5, 0);
  EXPECT_EQ(stage->machine.abort, AbortCause::kBufferMissing);
  // The pass stops at its copy, which copies nothing.
  EXPECT_FALSE(FlipBackScreen(*stage).ready);
  EXPECT_EQ(stage->machine.counts.copies, 0u);
  for (uint8_t p : stage->backScreen) ASSERT_EQ(p, 7);
}

TEST_F(FountainTest, CountZeroStillSeedsFiltersAndResetsTheEdges) {
  stage->backScreen.fill(200);
  embers[17] = 1;
  EXPECT_EQ(Step(0, 0), 1 + 320);  // one lit ember, then the top seed
  const Screen& p = stage->backScreen;
  for (int x = 0; x < 320; ++x) {
    ASSERT_EQ(p[x], 0);
    ASSERT_EQ(p[199 * 320 + x], 1);
  }
  for (int y = 0; y < 199; ++y) {
    ASSERT_EQ(p[y * 320], 0);
    ASSERT_EQ(p[y * 320 + 319], 0);
  }
  EXPECT_TRUE(Live().empty());
}

TEST_F(FountainTest, NewSparksDrawOnePixelInRowOneThenLandOnTheir64thMove) {
  Step(kSparkRecords, 0);
  const std::vector<int> live = Live();
  ASSERT_GT(live.size(), 5u);  // one chance in 40 for each of 1000 records
  for (int k : live) {
    const Spark s = Get(k);
    EXPECT_EQ(Extended{s.y}, 1);
    EXPECT_EQ(Extended{s.prevY}, 1);
    EXPECT_EQ(Extended{s.accelY}, Extended{Real(0.1L)});
    EXPECT_GE(Extended{s.speedY}, 0);
    EXPECT_LT(Extended{s.speedY}, 0.01L);
    // Towards the middle: from the right of column 159 leftwards.
    EXPECT_EQ(Extended{s.speedX} <= 0, Extended{s.x} > 159) << k;
  }
  // With no spawning, free records draw nothing; each new spark's first
  // trail is the one pixel of row 1.
  EXPECT_EQ(Step(kSparkRecords, 1), static_cast<int>(live.size()) + 320);
  for (int k : live) EXPECT_EQ(Round(Get(k).y), 1) << k;

  for (int move = 2; move <= 63; ++move) Step(kSparkRecords, 1);
  EXPECT_EQ(Live(), live);
  std::vector<int> columns;
  for (int k : live) {
    Spark s = Get(k);
    columns.push_back(Round(Extended{s.x} + Extended{s.speedX}));
  }
  Step(kSparkRecords, 1);
  EXPECT_TRUE(Live().empty());
  for (int c : columns) {
    if (c >= 0 && c <= 319) {
      EXPECT_EQ(embers[c], 1) << c;
    }
  }
}

TEST_F(FountainTest, LandingLightsItsColumnAndDrawsNoTrail) {
  Put(1, Falling(40.2L, 197.9L, 0.2L, 0.5L));
  EXPECT_EQ(Step(1, 1), 1 + 320);  // the ember it lit, no trail
  EXPECT_EQ(Get(1).alive, 0);
  EXPECT_EQ(embers[40], 1);
  EXPECT_EQ(embers[41], 0);
  // Once lit, the column keeps feeding the base row.
  EXPECT_EQ(Step(1, 1), 1 + 320);
  EXPECT_EQ(embers[40], 1);
}

TEST_F(FountainTest, SparksWrapAtBothSides) {
  const struct {
    Extended x, speedX, after;
  } cases[] = {{318.5L, 1.0L, 0}, {0.5L, -1.0L, 319}, {319.0L, 0.0L, 319}};
  for (const auto& c : cases) {
    Put(1, Falling(c.x, 100, c.speedX, 2));
    EXPECT_EQ(Step(1, 1), 3 + 320);  // rows 100 to 102
    EXPECT_EQ(Extended{Get(1).x}, c.after) << static_cast<double>(c.x);
  }
  Put(1, Falling(319, 198, 0, 1));
  Step(1, 1);
  EXPECT_EQ(embers[319], 1);
}

TEST_F(FountainTest, SparksFromColumn159DriftRightFrom160Left) {
  const struct {
    uint32_t firstSeed;  // gives Random(320) this column
    bool right;
  } cases[] = {{159u * 13421773u + 1u, true}, {160u * 13421773u + 1u, false}};
  for (const auto& c : cases) {
    stage->random.seed = SeedBefore(c.firstSeed);
    Step(1, 0);
    const Spark s = Get(1);
    ASSERT_EQ(Extended{s.x}, c.right ? 159 : 160);
    EXPECT_EQ(Extended{s.speedX} > 0, c.right);
    EXPECT_EQ(Extended{s.speedX} < 0, !c.right);
  }
}

// The table holds 1000 records; a larger count must not reach past it.
TEST_F(FountainTest, CountAboveTheTableVisitsItsThousandRecords) {
  Fountain other;
  const int draws = Step(65535, 0);
  EXPECT_EQ(other.Step(kSparkRecords, 0), draws);
  EXPECT_EQ(stage->backScreen, other.stage->backScreen);
  EXPECT_EQ(Live(), other.Live());
}

}  // namespace
}  // namespace nordax
