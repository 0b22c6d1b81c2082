#include "numbers/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "exactness/extended_cases.h"
#include "numbers/decimals.h"
#include "numbers/real.h"
#include "numbers/soft_trig.h"
#include "numbers/uint128.h"

namespace nordax {
namespace {

using exactness::Bits;
using exactness::Case;

// A bounded run; `soft_extended_check hardware N` runs as many as wanted.
constexpr int kCasesPerOperation = 100000;

TEST(SoftExtendedTest, AgreesWithTheX87OnEveryOperation) {
  if (!exactness::HasHardware()) GTEST_SKIP() << "no x87 long double here";
  std::vector<Case> cases = exactness::EdgeCases();
  std::mt19937_64 random(2024);
  for (auto op : exactness::kOperations) {
    for (int i = 0; i < kCasesPerOperation; ++i) cases.push_back(exactness::RandomCase(op, random));
  }
  int failures = 0;
  for (const Case& c : cases) {
    const Bits soft = exactness::SoftResult(c);
    const Bits hardware = exactness::HardwareResult(c);
    if (!exactness::Agrees(c, soft, hardware) && ++failures <= 10) {
      ADD_FAILURE() << exactness::FormatLine(c, soft) << "  x87 "
                    << exactness::FormatLine(c, hardware);
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases.size();
}

// The table is what another machine replays; here it must still hold too.
TEST(SoftExtendedTest, ReplaysTheTable) {
  std::ifstream table(NORDAX_EXTENDED_TABLE);
  ASSERT_TRUE(table) << NORDAX_EXTENDED_TABLE;
  std::string line;
  int cases = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    Case c;
    Bits expected;
    ASSERT_TRUE(exactness::ParseLine(line, c, expected)) << line;
    ASSERT_EQ(exactness::SoftResult(c), expected) << line;
    ++cases;
  }
  EXPECT_GT(cases, 1000);
}

// Where the x87's integer store has no answer it writes 0x8000000000000000.
TEST(SoftExtendedTest, RoundBeyondTheIntegerRangeGivesZero) {
  const SoftExtended two_to_63 = SoftExtended::FromBits(SoftExtended::kBias + 63, 1ull << 63);
  EXPECT_EQ(RoundToInt32(two_to_63), 0);
  EXPECT_EQ(RoundToInt32(-two_to_63 * SoftExtended(2)), 0);
  EXPECT_EQ(RoundToInt32(SoftExtended::Infinity(false)), 0);
  EXPECT_EQ(RoundToInt32(SoftExtended::DefaultNaN()), 0);
  // Inside it, the low half: 2^32 + 1 wraps to 1, 2^31 to -2^31.
  EXPECT_EQ(RoundToInt32(SoftExtended(int64_t{1} << 32) + SoftExtended(1)), 1);
  EXPECT_EQ(RoundToInt32(SoftExtended(int64_t{1} << 31)), INT32_MIN);
}

TEST(SoftExtendedTest, NaNIsUnordered) {
  const SoftExtended nan = SoftExtended(0) / SoftExtended(0);
  EXPECT_TRUE(nan.IsNaN());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  EXPECT_TRUE(SoftSin(SoftExtended::Infinity(true)).IsNaN());
}

// The machine's divide and the portable one, on quotients of every size.
TEST(Uint128Test, PortableDivideMatchesTheMachine) {
#ifdef __SIZEOF_INT128__
  __extension__ typedef unsigned __int128 Native;
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t d = random() | (1ull << 63);
    const uint64_t hi = (random() % d) >> (random() % 64);
    const Uint128 n{hi, random()};
    uint64_t remainder = 0;
    const uint64_t q = DividePortable(n, d, remainder);
    const Native wide = (Native{n.hi} << 64) | n.lo;
    ASSERT_EQ(q, static_cast<uint64_t>(wide / d)) << i;
    ASSERT_EQ(remainder, static_cast<uint64_t>(wide % d)) << i;
  }
#else
  GTEST_SKIP() << "no 128-bit integer to compare with";
#endif
}

#if LDBL_MANT_DIG == 64
SoftExtended AsSoft(long double x) {
  uint16_t se = 0;
  uint64_t significand = 0;
  ExtendedFields(x, se, significand);
  return SoftExtended::FromBits(se, significand);
}

SoftExtended StoredSoft(SoftExtended x) {
  return SoftExtended::FromDouble(RoundFieldsToReal(x.SignExponent(), x.Significand()));
}

// The show's sines and cosines land on the same pixels with either type,
// for every argument any run can give them, not only those of one run: the
// wave's every 16-bit angle at each of its amplitudes, and the dot ring's
// every dot for far more frames than its act can have.
TEST(SoftExtendedTest, SinesAndCosinesRoundToTheHardwarePixels) {
  const SoftExtended soft_degrees = AsSoft(kDegreesPerRadian);
  for (int a = 0; a < 65536; ++a) {
    const long double x = static_cast<long double>(a) / kDegreesPerRadian;
    const SoftExtended soft_x = SoftExtended(a) / soft_degrees;
    ASSERT_EQ(AsSoft(x), soft_x);
    const long double s = std::sin(x), c = std::cos(x);
    const SoftExtended soft_s = SoftSin(soft_x), soft_c = SoftCos(soft_x);
    for (int amplitude = 1; amplitude <= 50; ++amplitude) {
      ASSERT_EQ(RoundToInt32(soft_s * SoftExtended(amplitude)), Round(s * amplitude))
          << a << " " << amplitude;
      ASSERT_EQ(RoundToInt32(soft_c * SoftExtended(amplitude)), Round(c * amplitude))
          << a << " " << amplitude;
    }
  }
  const Real spacing = Extended{10} / kDegreesPerRadian;
  const SoftExtended soft_spacing = StoredSoft(SoftExtended(10) / soft_degrees);
  for (int angle = 0; angle <= 1500; ++angle) {
    const Real a = Extended(angle) + kOnePointOne;
    const SoftExtended soft_a = StoredSoft(SoftExtended(angle) + AsSoft(kOnePointOne));
    for (int k = 0; k <= 36; ++k) {
      const long double theta = Extended(k) * Extended{spacing} + Extended{a};
      const SoftExtended soft_theta = SoftExtended(k) * soft_spacing + soft_a;
      ASSERT_EQ(AsSoft(theta), soft_theta);
      const long double s = std::sin(theta), c = std::cos(theta);
      const SoftExtended soft_s = SoftSin(soft_theta), soft_c = SoftCos(soft_theta);
      for (int radius = 1; radius <= 206; radius += 5) {
        ASSERT_EQ(RoundToInt32(soft_c * SoftExtended(radius) + SoftExtended(160)),
                  Round(c * radius + 160))
            << angle << " " << k << " " << radius;
        ASSERT_EQ(RoundToInt32(soft_s * SoftExtended(radius) + SoftExtended(100)),
                  Round(s * radius + 100))
            << angle << " " << k << " " << radius;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace nordax
