#include "kernels/sign_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "numbers/random.h"
#include "support/vector_targets.h"

namespace nordax {
namespace {

// Both forms against one draw after another, for runs of several lengths
// and generators anywhere: the bytes, the two cleared areas, nothing past
// them, and where the generator ends.
TEST(SignNoiseTest, OneDrawPerByteInOrder) {
  testing::ForEachVectorTarget([] {
    for (int n : {kSignNoiseBlock, 2 * kSignNoiseBlock, 3 * kSignNoiseBlock, 64000}) {
      for (uint32_t seed : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 870078620u}) {
        std::vector<uint8_t> want(static_cast<size_t>(n));
        RandomGenerator random{seed};
        for (auto& b : want) b = static_cast<uint8_t>(0 - random.Random(2));
        for (auto draw : {&DrawSignNoise, &DrawSignNoiseLanes}) {
          std::vector<uint8_t> out(static_cast<size_t>(n) + 1, 7), a(out.size(), 7),
              b(out.size(), 7);
          EXPECT_EQ(draw(out.data(), n, seed, a.data(), b.data()), random.seed) << n << " " << seed;
          ASSERT_TRUE(std::equal(want.begin(), want.end(), out.begin())) << n << " " << seed;
          for (int i = 0; i < n; ++i) ASSERT_EQ(a[i] | b[i], 0) << i;
          EXPECT_EQ(out[n], 7);
          EXPECT_EQ(a[n], 7);
          EXPECT_EQ(b[n], 7);
        }
      }
    }
  });
}

}  // namespace
}  // namespace nordax
