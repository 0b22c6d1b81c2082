#include "display/smear.h"

#include <gtest/gtest.h>

#include <memory>

namespace nordax {
namespace {

uint8_t& At(Screen& s, int x, int y) {
  return s[y * 320 + x];
}

// In place and in offset order: the bright pixel spreads further right and
// down than up and left.
TEST(SmearTest, OneBrightPixelSpreadsUnevenly) {
  auto s = std::make_unique<Screen>();
  At(*s, 160, 100) = 255;
  SmearScreen(*s);
  const struct {
    int x, y, value;
  } cases[] = {{160, 99, 51}, {159, 100, 51}, {160, 100, 71}, {161, 100, 16}, {160, 101, 16},
               {161, 99, 10}, {159, 101, 10}, {162, 99, 2},   {159, 99, 0},   {160, 98, 0}};
  for (const auto& c : cases) EXPECT_EQ(At(*s, c.x, c.y), c.value) << c.x << "," << c.y;
  int sum = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      sum += At(*s, x, y);
      if (y < 99 || x < 159) {
        ASSERT_EQ(At(*s, x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(sum, 243);
}

// Row 0 and row 199 are read but never written; the left neighbour of
// column 0 is the last pixel of the row above.
TEST(SmearTest, EdgeRowsStayAndRowsWrapAtTheSides) {
  auto s = std::make_unique<Screen>();
  for (int x = 0; x < 320; ++x) {
    At(*s, x, 0) = 200;
    At(*s, x, 199) = 100;
  }
  At(*s, 319, 49) = 250;
  SmearScreen(*s);
  for (int x = 0; x < 320; ++x) {
    ASSERT_EQ(At(*s, x, 0), 200);
    ASSERT_EQ(At(*s, x, 199), 100);
  }
  // (319, 48) and (318, 49) saw the 250 as their neighbour: 50 each, so
  // (319, 49) is (50 + 50 + 250) / 5. (0, 49) saw the new 50 of (319, 48) on
  // its left: 10; and (0, 50) sees (10 + 70) / 5.
  EXPECT_EQ(At(*s, 319, 49), 70);
  EXPECT_EQ(At(*s, 0, 49), 10);
  EXPECT_EQ(At(*s, 0, 50), 16);
}

}  // namespace
}  // namespace nordax
