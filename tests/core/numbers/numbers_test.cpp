#include <gtest/gtest.h>

#include <cmath>

#include "numbers/extended.h"
#include "numbers/random.h"
#include "numbers/real.h"

namespace nordax {
namespace {

TEST(RandomTest, FirstStepsAndDraws) {
  RandomGenerator steps;
  const uint32_t seeds[] = {1u, 134775814u, 3698175007u, 870078620u};
  for (uint32_t seed : seeds) {
    steps.Step();
    EXPECT_EQ(steps.seed, seed);
  }
  RandomGenerator draws;
  const uint16_t values[] = {0, 9, 258, 60};
  for (uint16_t value : values) EXPECT_EQ(draws.Random(300), value);
}

TEST(RandomTest, RandomRealStaysInUnitInterval) {
  RandomGenerator g;
  // Seed 1 taken as signed: (1 + 2^31) / 2^32, just above one half.
  EXPECT_EQ(g.RandomReal(), (Extended{1} + Extended{2147483648.0L}) / Extended{4294967296.0L});
  g.seed = 0x7fffffffu - 1;  // the next step wraps to a negative signed seed
  for (int i = 0; i < 1000; ++i) {
    const Extended r = g.RandomReal();
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
  }
}

TEST(RoundTest, TiesGoToEven) {
  const struct {
    Extended x;
    int32_t rounded;
  } cases[] = {{2.5L, 2}, {-2.5L, -2}, {3.5L, 4}, {0.5L, 0}, {1.5L, 2}, {2.4999L, 2}, {-0.7L, -1}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.rounded) << static_cast<double>(c.x);
}

TEST(RealTest, StoresKeepFortyBitsRoundingHalvesAway) {
  const Extended one = 1;
  EXPECT_EQ(Extended{Real(one + std::ldexp(one, -40))}, one + std::ldexp(one, -39));
  EXPECT_EQ(Extended{Real(one + std::ldexp(one, -41))}, one);
  EXPECT_EQ(Extended{Real(-(one + std::ldexp(one, -40)))}, -(one + std::ldexp(one, -39)));
  // A carry out of the mantissa moves the exponent.
  EXPECT_EQ(Extended{Real(2 - std::ldexp(one, -41))}, Extended{2});
  EXPECT_EQ(Extended{Real(std::ldexp(one, -129))}, 0);
  EXPECT_EQ(Extended{Real(std::ldexp(one, -128))}, std::ldexp(one, -128));
  // 0.1 is not exact: the store is the nearest 40-bit value, not the double.
  const Extended tenth = Real(0.1L);
  EXPECT_NE(tenth, Extended{0.1L});
  EXPECT_LT(std::fabs(tenth - 0.1L), std::ldexp(one, -43));
}

TEST(RealTest, SixByteFormRoundTrips) {
  for (Extended x : {0.0L, 1.0L, -1.0L, 0.1L, 65536.0L, 86399.99L, -319.5L, 1e-30L}) {
    const Real r = x;
    const auto bytes = r.ToBytes();
    EXPECT_EQ(Extended{Real::FromBytes(bytes.data())}, Extended{r}) << static_cast<double>(x);
  }
  // 1.0: exponent 129, no fraction; -2.0: exponent 130, sign bit.
  EXPECT_EQ(Real(1).ToBytes(), (std::array<uint8_t, 6>{129, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real(-2).ToBytes(), (std::array<uint8_t, 6>{130, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(Real(1.5L).ToBytes(), (std::array<uint8_t, 6>{129, 0, 0, 0, 0, 0x40}));
}

}  // namespace
}  // namespace nordax
