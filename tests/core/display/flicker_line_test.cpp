#include "display/flicker_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

constexpr uint8_t kBlank = 100;  // never a flicker colour

struct Drawn {
  int draws = 0;
  std::vector<std::pair<int, int>> pixels;  // in screen order
  std::vector<uint8_t> colours;
};

Drawn Draw(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  auto stage = std::make_unique<Stage>(Rig::TestSettings());
  stage->backScreen.fill(kBlank);
  RandomGenerator g = stage->random;
  DrawFlickerLine(*stage, x1, y1, x2, y2);
  Drawn d;
  while (g.seed != stage->random.seed && d.draws < 100000) {
    g.Step();
    ++d.draws;
  }
  for (int o = 0; o < 64000; ++o) {
    if (stage->backScreen[o] == kBlank) continue;
    d.pixels.emplace_back(o % 320, o / 320);
    d.colours.push_back(stage->backScreen[o]);
  }
  return d;
}

using Pixels = std::vector<std::pair<int, int>>;

TEST(FlickerLineTest, TracesOnePixelPerStepDrawingFirst) {
  const struct {
    int16_t x1, y1, x2, y2;
    int draws;
    Pixels pixels;
  } cases[] = {
      {50, 60, 50, 60, 1, {{50, 60}}},
      // Slope 0.5: 20.5 rounds to 20, 21.5 to 22 (ties to even).
      {10,
       20,
       20,
       25,
       11,
       {{10, 20},
        {11, 20},
        {12, 21},
        {13, 22},
        {14, 22},
        {15, 22},
        {16, 23},
        {17, 24},
        {18, 24},
        {19, 24},
        {20, 25}}},
      // Slope 1 is traced along y.
      {5, 5, 8, 8, 4, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
      {8, 8, 5, 5, 4, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
      // Steep, slope -2: x from y.
      {30, 10, 28, 14, 5, {{30, 10}, {30, 11}, {29, 12}, {28, 13}, {28, 14}}},
      // A negative start read unsigned already lies past the end.
      {-5, 10, 10, 10, 0, {}},
  };
  for (const auto& c : cases) {
    const Drawn d = Draw(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(d.draws, c.draws) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(d.pixels, c.pixels) << c.x1 << "," << c.y1;
    for (uint8_t colour : d.colours) EXPECT_TRUE(colour >= 253 || colour <= 3);
  }
}

// Off the right edge: still one draw per step, and no pixel wraps round to
// the next row.
TEST(FlickerLineTest, RightEdgeDrawsOnlyUpToColumn319) {
  const Drawn d = Draw(310, 10, 330, 12);
  EXPECT_EQ(d.draws, 21);
  ASSERT_EQ(d.pixels.size(), 10u);
  for (const auto& [x, y] : d.pixels) {
    EXPECT_GE(x, 310);
    EXPECT_LE(y, 11);
  }
}

TEST(FlickerLineTest, VerticalLineTakesOneColourEitherWay) {
  const Drawn down = Draw(100, 150, 100, 140);
  const Drawn up = Draw(100, 140, 100, 150);
  for (const Drawn& d : {down, up}) {
    EXPECT_EQ(d.draws, 1);
    ASSERT_EQ(d.pixels.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
      EXPECT_EQ(d.pixels[i], std::make_pair(100, 140 + static_cast<int>(i)));
      EXPECT_EQ(d.colours[i], d.colours[0]);
    }
  }
}

// Each step's colour is the step's own draw, in the order of the steps.
TEST(FlickerLineTest, ColoursFollowTheTracingOrder) {
  RandomGenerator g;
  const Drawn d = Draw(20, 30, 10, 30);  // traced from x 20 down to 10
  ASSERT_EQ(d.pixels.size(), 11u);
  for (int i = 10; i >= 0; --i) {
    EXPECT_EQ(d.colours[static_cast<size_t>(i)], static_cast<uint8_t>(g.Random(7) + 253)) << i;
  }
}

}  // namespace
}  // namespace nordax
