#include "base/transpose.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace nordax {
namespace {

// Rows from anywhere (here a scattered pick from one block), written out
// turned, with the vector form and the plain one alike.
TEST(TransposeTest, TurnsATileOfAnyRows) {
  std::mt19937 gen(8);
  std::array<uint8_t, 4096> source;
  for (auto& b : source) b = static_cast<uint8_t>(gen());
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
}

}  // namespace
}  // namespace nordax
