// The Real's bit-operation paths against the extended computation they
// stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "numbers/real.h"

namespace nordax {
namespace {

// Reals of every exponent the form holds, both signs, the fraction's ends,
// and values near the ones a spark holds.
std::vector<Real> SomeReals(uint32_t seed, int count) {
  std::mt19937_64 gen(seed);
  std::vector<Real> reals = {Real{},
                             Real{1},
                             Real{-1},
                             Real{319},
                             Real{198},
                             Real{0.1L},
                             Real(std::ldexp(Extended{1}, -128)),
                             Real(-std::ldexp(Extended{1}, 126))};
  for (int i = 0; i < count; ++i) {
    const int exponent = i % 3 == 0 ? static_cast<int>(gen() % 255) - 128
                                    : static_cast<int>(gen() % 24) - 16;  // a spark's range
    uint64_t fraction = gen() >> 24;                                      // 40 bits
    if (i % 11 == 0) fraction = 0;
    if (i % 13 == 0) fraction = (uint64_t{1} << 40) - 1;
    const Extended magnitude =
        std::ldexp(static_cast<Extended>((uint64_t{1} << 39) | (fraction >> 1)), exponent - 39);
    reals.push_back(Real(gen() % 2 == 0 ? magnitude : -magnitude));
  }
  return reals;
}

TEST(RealArithmeticTest, SumIsTheStoredExtendedSum) {
  const auto reals = SomeReals(1, 3000);
  std::mt19937 gen(2);
  for (size_t i = 0; i < reals.size(); ++i) {
    for (int k = 0; k < 40; ++k) {
      const Real a = reals[i];
      Real b = reals[gen() % reals.size()];
      if (k == 0) b = Real(-Extended{a});  // cancels to zero
      if (k == 1) b = a;                   // doubles
      const Real want(Extended{a} + Extended{b});
      ASSERT_EQ(Real::Sum(a, b).Value(), want.Value())
          << std::hexfloat << a.Value() << " + " << b.Value();
      ASSERT_EQ(std::signbit(Real::Sum(a, b).Value()), std::signbit(want.Value()));
    }
  }
}

// Doubles of up to 53 bits rounded by the store, as the extended type's
// store rounds them: halves (the first dropped bit) away from zero, the
// carry into the next power of two, and the ends of the range.
TEST(RealArithmeticTest, FromDoubleRoundsAsAStore) {
  std::mt19937_64 gen(3);
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0 + 0x1p-40,
                                1.0 + 0x1p-41,
                                2.0 - 0x1p-41,
                                0x1p-128,
                                0x1p-129,
                                0x1.fffffffffffffp-129,
                                0x1p126,
                                0x1.fffffffffffffp126,
                                -0x1.fffffffffffffp126,
                                0x1p127,
                                1e300};
  for (int i = 0; i < 100000; ++i) {
    const int exponent =
        i % 2 == 0 ? static_cast<int>(gen() % 280) - 140 : static_cast<int>(gen() % 30) - 15;
    double v = std::ldexp(1.0 + static_cast<double>(gen() >> 12) * 0x1p-52, exponent);
    if (i % 5 == 0) v = -v;
    values.push_back(v);
  }
  for (double v : values) {
    ASSERT_EQ(Real::FromDouble(v).Value(), Real(ExtendedFromDouble(v)).Value())
        << std::hexfloat << v;
  }
}

TEST(RealArithmeticTest, RoundRealIsRound) {
  auto reals = SomeReals(4, 20000);
  // Halves either side of even and odd whole numbers, and large values.
  for (int n = -6; n <= 6; ++n) {
    reals.push_back(Real(static_cast<Extended>(n) + Extended{0.5L}));
    reals.push_back(Real(static_cast<Extended>(n) - Extended{0.5L}));
  }
  for (Extended big : {std::ldexp(Extended{1}, 30), std::ldexp(Extended{1}, 30) - Extended{0.5L},
                       std::ldexp(Extended{1}, 31) + Extended{2}}) {
    reals.push_back(Real(big));
    reals.push_back(Real(-big));
  }
  for (Real r : reals) ASSERT_EQ(RoundReal(r), Round(Extended{r})) << std::hexfloat << r.Value();
}

}  // namespace
}  // namespace nordax
