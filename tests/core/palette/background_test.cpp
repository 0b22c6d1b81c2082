/*
 * Draws the opening background into a blank screen and checks it in three ways: spot pixels,
 * left-right symmetry, and the exact set of values in use.
 */
#include <gtest/gtest.h>

#include <set>

#include "display/adapter.h"
#include "palette/opening.h"

namespace nordax {
namespace {

uint8_t P(const Screen& s, int x, int y) {
  return s[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
}

TEST(BackgroundTest, StripesMirrorAndMissOnlyValue82) {
  Screen back;
  // Zero is not among the expected values, so a pixel the drawing left untouched would fail the
  // set comparison at the end.
  back.fill(0);
  DrawOpeningBackground(back);
  const struct {
    int x, y;
    uint8_t value;
  } cases[] = {{0, 0, 101},   {20, 0, 101},  {21, 0, 121},  {140, 0, 181}, {141, 0, 201},
               {159, 0, 201}, {160, 0, 201}, {319, 0, 101}, {0, 199, 72},  {159, 199, 143},
               {178, 0, 201}, {179, 0, 181}, {299, 0, 101}, {298, 0, 121}};
  for (const auto& c : cases) EXPECT_EQ(P(back, c.x, c.y), c.value) << c.x << "," << c.y;

  std::set<int> values;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Column 21 pairs with 298, for example; both are 121 in the top row.
      ASSERT_EQ(P(back, x, y), P(back, 319 - x, y)) << x << "," << y;
      values.insert(P(back, x, y));
    }
  }
  std::set<int> expected;
  for (int v = 1; v <= 254; ++v) {
    if (v != 82) expected.insert(v);
  }
  EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace nordax
