#include "kernels/random_row.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "numbers/random.h"
#include "support/vector_targets.h"

namespace nordax {
namespace {

// Both forms against one draw after another: rows of any length (shorter
// than a run of lanes, whole runs, runs and a rest), generators anywhere,
// the ranges the show draws from and the widest; nothing written past the
// row, and where the generator ends.
TEST(RandomRowTest, OneDrawPerByteInOrder) {
  testing::ForEachVectorTarget([] {
    for (int n : {0, 1, 15, 16, 64, 320, 333}) {
      for (uint32_t seed : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 870078620u}) {
        for (auto [range, base] :
             {std::pair<uint16_t, uint8_t>{100, 50}, {190, 1}, {1, 0}, {256, 0}, {2, 254}}) {
          std::vector<uint8_t> want(static_cast<size_t>(n));
          RandomGenerator random{seed};
          for (auto& b : want) b = static_cast<uint8_t>(random.Random(range) + base);
          for (auto draw : {&DrawRandomRow, &DrawRandomRowPlain}) {
            std::vector<uint8_t> out(static_cast<size_t>(n) + 1, 7);
            EXPECT_EQ(draw(out.data(), n, seed, range, base), random.seed) << n << " " << seed;
            EXPECT_EQ(out.back(), 7);
            out.pop_back();
            ASSERT_EQ(out, want) << n << " " << seed << " " << range;
          }
        }
      }
    }
  });
}

}  // namespace
}  // namespace nordax
