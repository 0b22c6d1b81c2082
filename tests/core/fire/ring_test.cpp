/*
 * Checks the drawing of a ring of 3 by 3 blocks, first in pieces and then as a running act. Blocks
 * and single rings go onto blank screens and are compared pixel by pixel, or through the count and
 * bounds that LitPixels gathers. The last test plays the act through a Rig, records an entry for
 * each screen copy, and holds the recorded radii, angles and times against the expected cycle.
 * Screens are 320 by 200 bytes, indexed as y * 320 + x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "fire/dot_ring.h"
#include "fire/ring_drawing.h"
#include "machine/acts.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

// The starting bounds are inverted, so the first match replaces all four. With no match they stay
// 320, -1, 200, -1, which is what the block at (320, 50) expects.
struct Lit {
  int count = 0, minX = 320, maxX = -1, minY = 200, maxY = -1;
};

Lit LitPixels(const Screen& s, uint8_t colour) {
  Lit lit;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (s[y * 320 + x] != colour) continue;
      ++lit.count;
      lit.minX = std::min(lit.minX, x);
      lit.maxX = std::max(lit.maxX, x);
      lit.minY = std::min(lit.minY, y);
      lit.maxY = std::max(lit.maxY, y);
    }
  }
  return lit;
}

// x and y are the block's top left corner. At (318, 10) column 320 is lost, leaving 2 x 3 = 6
// pixels; a pixel running on into the next row would show as minX 0 instead of 318.
TEST(PlotBlockTest, ClipsEachPixelOnItsOwn) {
  const struct {
    uint16_t x, y;
    int count, minX, maxX, minY, maxY;
  } cases[] = {
      {318, 10, 6, 318, 319, 10, 12},    {5, 199, 3, 5, 7, 199, 199},    {0, 0, 9, 0, 2, 0, 2},
      {319, 199, 1, 319, 319, 199, 199}, {320, 50, 0, 320, -1, 200, -1},
  };
  for (const auto& c : cases) {
    auto s = std::make_unique<Screen>();
    PlotBlock(*s, c.x, c.y, 9);
    const Lit lit = LitPixels(*s, 9);
    EXPECT_EQ(lit.count, c.count);
    EXPECT_EQ(lit.minX, c.minX) << c.x << "," << c.y;
    EXPECT_EQ(lit.maxX, c.maxX) << c.x << "," << c.y;
    EXPECT_EQ(lit.minY, c.minY) << c.x << "," << c.y;
    EXPECT_EQ(lit.maxY, c.maxY) << c.x << "," << c.y;
  }
}

// The first pass: RingAngle 1, radius 6, so the dots start at 2.1 radians,
// ten degrees (at 57.3 to the radian) apart.
TEST(DotRingTest, FirstPassStartsAtTwoPointOneRadians) {
  auto drawn = std::make_unique<Screen>();
  DrawDotRing(*drawn, Real(1), 6);
  auto want = std::make_unique<Screen>();
  // The last of the 37 dots lies 360 / 57.3 = 6.2827 radians after the first, a hair short of a
  // full turn.
  for (int k = 0; k <= 36; ++k) {
    const double theta = 2.1 + k * (10 / 57.3);
    PlotBlock(*want, static_cast<uint16_t>(std::lround(std::cos(theta) * 6 + 160)),
              static_cast<uint16_t>(std::lround(std::sin(theta) * 6 + 100)), 255);
  }
  EXPECT_EQ(*drawn, *want);
  EXPECT_EQ((*drawn)[105 * 320 + 157], 255);  // the first dot: (157, 105)
}

// At radius 1 the corners round to columns 159 to 161 and rows 99 to 101, and a block reaches two
// further right and down, hence 163 and 103.
TEST(DotRingTest, SmallestRingStaysAroundTheMiddle) {
  for (int angle : {1, 2, 3, 40, 1000}) {
    auto s = std::make_unique<Screen>();
    DrawDotRing(*s, Real(angle), 1);
    const Lit lit = LitPixels(*s, 255);
    EXPECT_GE(lit.minX, 159);
    EXPECT_LE(lit.maxX, 163);
    EXPECT_GE(lit.minY, 99);
    EXPECT_LE(lit.maxY, 103);
  }
}

TEST(DotRingTest, DotsOffTheScreenAreDroppedWhole) {
  // Radius 201 passes outside every corner (188.7 from the middle).
  for (int angle : {0, 1, 7, 80}) {
    auto s = std::make_unique<Screen>();
    DrawDotRing(*s, Real(angle), 201);
    EXPECT_EQ(LitPixels(*s, 255).count, 0) << angle;
  }
  // Angle 1, radius 161: dot 6 rounds to (-1, 99); its block would reach
  // columns 0 and 1 but is not drawn.
  auto s = std::make_unique<Screen>();
  DrawDotRing(*s, Real(1), 161);
  for (int y = 99; y <= 101; ++y) {
    EXPECT_EQ((*s)[y * 320 + 0], 0) << y;
    EXPECT_EQ((*s)[y * 320 + 1], 0) << y;
  }
  // Other dots of this ring do land, so the empty pixels above are not those of a blank screen.
  EXPECT_GT(LitPixels(*s, 255).count, 0);
}

struct Pass {
  int act;
  int radius;
  Extended angle;
  uint64_t us;
};

// Each pass copies once, and the state after a step is that of the pass
// whose copy it showed.
TEST(DotRingTest, RingPulsesUntilRadiusOneAfterFifteenSecondsThenGlows) {
  Rig rig;
  Stage& stage = rig.stage();
  const DotRingState& state = stage.acts.ring;
  rig.Play(AfterWork(SelectGraphicsMode, DotRingActs()));
  std::vector<Pass> passes;
  const uint64_t start = rig.machine().now;  // the ring's clock starts in its set-up
  uint64_t copies = 0;
  while (rig.Step()) {
    // A step without a copy showed no new pass; recording it would shift the index that the cycle
    // check below relies on.
    if (rig.machine().counts.copies == copies) continue;
    copies = rig.machine().counts.copies;
    passes.push_back({rig.machine().act, state.radius, state.angle, rig.machine().now});
  }

  std::vector<Pass> ring, glow;
  for (const Pass& p : passes) (p.act == kActRingLoop ? ring : glow).push_back(p);
  ASSERT_EQ(ring.size() + glow.size(), passes.size());
  ASSERT_FALSE(ring.empty());
  // 6, 11, ..., 201, 196, ..., 1, then 6 again: 80 passes a cycle.
  for (size_t i = 0; i < ring.size(); ++i) {
    // Phase 39 is the peak, 6 + 5 * 39 = 201; phase 40 gives 196 and phase 79 gives 201 - 200 = 1.
    const int phase = static_cast<int>(i % 80);
    const int want = phase < 40 ? 6 + 5 * phase : 201 - 5 * (phase - 39);
    ASSERT_EQ(ring[i].radius, want) << i;
    ASSERT_EQ(ring[i].angle, static_cast<Extended>(i + 1)) << i;
  }
  EXPECT_EQ(ring.back().radius, 1);
  EXPECT_GE(ring.back().us - start, 15'000'000u);
  ASSERT_GE(ring.size(), 81u);
  // With 80 passes a cycle, the entry 81 from the end is the previous radius 1. It fell before the
  // 15 seconds were up, so the ring ended at its first chance after them.
  EXPECT_LT(ring[ring.size() - 81].us - start, 15'000'000u);  // the radius-1 pass before

  const uint64_t glowStart = ring.back().us;
  ASSERT_FALSE(glow.empty());
  EXPECT_GE(glow.back().us - glowStart, 5'000'000u);
  // The glow is timed from the final ring pass and ends with the first pass at or beyond 5
  // seconds.
  EXPECT_LT(glow[glow.size() - 2].us - glowStart, 5'000'000u);

  EXPECT_EQ(stage.buffers.shiftScreen.allocated, 1);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(stage.backScreen[199 * 320 + x], 0);
}

}  // namespace
}  // namespace nordax
