#include "kernels/smear_row.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "support/vector_targets.h"

namespace nordax {
namespace {

// Three rows of a screen (the middle one smeared) with the row before's
// last pixels, and the row buffers with their entries before column 0.
struct RowCase {
  std::array<uint8_t, 4 * 320> pixels;
  std::array<uint16_t, 16 + 320> t, a, e0, e1;
  uint8_t* row() { return pixels.data() + 320 + 320 / 2; }  // a row mid-screen
  uint16_t* at(std::array<uint16_t, 336>& b) { return b.data() + 16; }
};

// The vector form and the plain loops on the same rows: noise (where the
// first estimate fails), a smooth row (where it holds), and rows of one
// value: the same bool, bytes and buffers.
TEST(SmearRowTest, VectorFormIsThePlainLoops) {
  std::mt19937 gen(17);
  testing::ForEachVectorTarget([&] {
    int chains = 0;
    for (int trial = 0; trial < 400; ++trial) {
      RowCase start;
      const int kind = trial % 4;
      for (size_t i = 0; i < start.pixels.size(); ++i) {
        const auto r = static_cast<uint8_t>(gen());
        start.pixels[i] = kind == 0   ? r
                          : kind == 1 ? static_cast<uint8_t>(100 + r % 3)
                          : kind == 2 ? 255
                                      : 0;
      }
      // Noise before column 0 too; the others' entries there as a row of
      // their value leaves them.
      const int value = kind == 1 ? 100 : kind == 2 ? 255 : 0;
      for (auto* b : {&start.t, &start.a, &start.e0, &start.e1}) {
        for (auto& v : *b) v = static_cast<uint16_t>(kind == 0 ? gen() % 256 : value);
      }
      start.t[14] = static_cast<uint16_t>(kind == 0 ? gen() % 1021 : 4 * value);
      start.t[15] = static_cast<uint16_t>(kind == 0 ? gen() % 1021 : 4 * value);
      RowCase vector = start;
      RowCase plain = start;
      const bool v = EstimateSmearRow(vector.row(), vector.at(vector.t), vector.at(vector.a),
                                      vector.at(vector.e0), vector.at(vector.e1));
      const bool p = EstimateSmearRowPlain(plain.row(), plain.at(plain.t), plain.at(plain.a),
                                           plain.at(plain.e0), plain.at(plain.e1));
      chains += p;
      ASSERT_EQ(v, p) << trial;
      ASSERT_EQ(vector.pixels, plain.pixels) << trial;
      ASSERT_EQ(vector.t, plain.t) << trial;
      ASSERT_EQ(vector.a, plain.a) << trial;
      ASSERT_EQ(vector.e0, plain.e0) << trial;
      if (!p) {
        ASSERT_EQ(vector.e1, plain.e1) << trial;
      }
    }
    EXPECT_GT(chains, 0);
    EXPECT_LT(chains, 400);
  });
}

}  // namespace
}  // namespace nordax
