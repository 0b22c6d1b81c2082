#include "host/text/sharp_scaler.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace nordax {
namespace {

// At a whole multiple the picture is only enlarged: no pixel is mixed, and
// each source pixel takes exactly `factor` destination pixels.
TEST(SharpScalerTest, WholeMultiplesOnlyRepeat) {
  for (const auto& [source, destination] : {std::pair{320, 320}, {320, 1280}, {200, 1200}}) {
    const AxisMap map = SharpAxis(source, destination);
    ASSERT_EQ(map.from.size(), static_cast<size_t>(destination));
    const int factor = destination / source;
    for (int d = 0; d < destination; ++d) {
      EXPECT_EQ(map.from[d], d / factor) << source << " to " << destination << " at " << d;
      EXPECT_EQ(map.weight[d], 0);
    }
  }
}

// Elsewhere the map runs in order from the first source pixel to the last,
// and every source pixel gets about the same share of the destination: to a
// quarter of a pixel, the most a smooth pass over a whole-pixel enlargement
// can be off.
TEST(SharpScalerTest, EverySourcePixelGetsAboutAnEqualShare) {
  for (const auto& [source, destination] : {std::pair{200, 240}, {200, 960}, {320, 1000}}) {
    SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(destination));
    const AxisMap map = SharpAxis(source, destination);
    EXPECT_EQ(map.from.front(), 0);
    EXPECT_EQ(map.from.back() + (map.weight.back() > 0 ? 1 : 0), source - 1);
    std::vector<double> share(static_cast<size_t>(source));
    for (int d = 0; d < destination; ++d) {
      if (d > 0) {
        ASSERT_GE(map.from[d], map.from[d - 1]);
      }
      const double w = map.weight[d] / 256.0;
      share[map.from[d]] += 1 - w;
      if (w > 0) share[map.from[d] + 1u] += w;
    }
    const double even = static_cast<double>(destination) / source;
    for (int s = 1; s + 1 < source; ++s) EXPECT_NEAR(share[s], even, 0.25) << s;
  }
}

TEST(SharpScalerTest, ScalesColoursAndMixesOnlyNeighbours) {
  std::array<uint32_t, 256> colours{};
  colours[1] = 0xffffffffu;
  colours[2] = 0xff000000u;
  std::vector<uint8_t> pixels(320 * 200, 1);
  SharpScaler scaler;
  scaler.Resize(640, 480);
  std::vector<uint32_t> out(640 * 480);
  scaler.Scale(pixels.data(), colours, out.data(), 640);
  for (uint32_t c : out) ASSERT_EQ(c, 0xffffffffu);  // white stays white, mixed or not

  for (int x = 0; x < 320; ++x) pixels[100 * 320 + x] = 2;  // one black row
  scaler.Scale(pixels.data(), colours, out.data(), 640);
  int black = 0, mixed = 0;
  for (int y = 0; y < 480; ++y) {
    const uint32_t c = out[static_cast<size_t>(y) * 640 + 17];
    if (c == 0xff000000u) ++black;
    if (c != 0xff000000u && c != 0xffffffffu) ++mixed;
    if (y < 230 || y > 254) {
      EXPECT_EQ(c, 0xffffffffu) << y;
    }
  }
  EXPECT_EQ(black, 2);  // 2.4 rows' worth: two whole, the rest mixed at its edges
  EXPECT_GE(mixed, 1);
  EXPECT_LE(mixed, 2);
}

}  // namespace
}  // namespace nordax
