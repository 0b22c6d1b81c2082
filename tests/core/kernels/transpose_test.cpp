#include "kernels/transpose.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "support/vector_targets.h"

namespace nordax {
namespace {

// Rows from anywhere (here a scattered pick from one block), written out
// turned, with the vector form and the plain one alike.
TEST(TransposeTest, TurnsATileOfAnyRows) {
  std::mt19937 gen(8);
  std::array<uint8_t, 4096> source;
  for (auto& b : source) b = static_cast<uint8_t>(gen());
  testing::ForEachVectorTarget([&] {
    for (int trial = 0; trial < 50; ++trial) {
      const uint8_t* rows[kTile];
      for (auto& row : rows) row = &source[gen() % (source.size() - kTile)];
      const int stride = kTile + static_cast<int>(gen() % 40);
      std::array<uint8_t, kTile * 60> fast{}, plain{};
      TransposeTile(rows, fast.data(), stride);
      TransposeTilePlain(rows, plain.data(), stride);
      for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < kTile; ++c) {
          ASSERT_EQ(fast[c * stride + r], rows[r][c]) << r << "," << c;
          ASSERT_EQ(plain[c * stride + r], rows[r][c]) << r << "," << c;
        }
      }
    }
  });
}

// A strip of tiles side by side, each written under the last: the layout in
// which wide vectors turn two tiles at once, with an even and an odd count.
TEST(TransposeTest, TurnsAStripOfTiles) {
  std::mt19937 gen(9);
  constexpr int kRowBytes = 7 * kTile + 5;
  std::array<uint8_t, kTile * kRowBytes> source;
  for (auto& b : source) b = static_cast<uint8_t>(gen());
  const uint8_t* rows[kTile];
  for (int r = 0; r < kTile; ++r) rows[r] = &source[r * kRowBytes + 3];
  testing::ForEachVectorTarget([&] {
    for (int tiles : {1, 2, 5, 6}) {
      const int stride = kTile + 3;
      std::vector<uint8_t> out(static_cast<size_t>(tiles * kTile * stride), 0);
      TransposeStrip(rows, tiles, kTile, out.data(), stride, kTile * stride);
      for (int r = 0; r < kTile; ++r) {
        for (int c = 0; c < tiles * kTile; ++c) {
          ASSERT_EQ(out[c * stride + r], rows[r][c]) << tiles << ": " << r << "," << c;
        }
      }
    }
  });
}

}  // namespace
}  // namespace nordax
