// The fountain and the 6-byte Real form against their plain versions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "control/acquire.h"
#include "fire/fountain.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "numbers/real.h"
#include "support/fields.h"
#include "support/reference_passes.h"
#include "support/test_settings.h"

namespace nordax {
namespace {

TEST(FountainExactTest, RealBytesMatchTheFrexpForm) {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 20000; ++i) {
    // Values over the whole range of exponents a Real holds, and the edges.
    const int exponent = static_cast<int>(gen() % 250) - 126;
    double x = std::ldexp(unit(gen), exponent);
    if (i < 8) {
      const double edges[] = {
          0.0, -0.0, 1.0, -1.0, 0.1, 319.0, std::ldexp(1.0, -128), -std::ldexp(1.0, 126)};
      x = edges[i];
    }
    const Real r{ExtendedFromDouble(x)};
    const auto bytes = r.ToBytes();
    ASSERT_EQ(bytes, reference::RealToBytes(r)) << x;
    uint8_t written[6];
    r.WriteBytes(written);
    ASSERT_EQ(std::memcmp(written, bytes.data(), 6), 0);
    ASSERT_EQ(Extended{Real::FromBytes(bytes.data())}, Extended{r});
  }
  // Any six bytes read back as the frexp form reads them.
  for (int i = 0; i < 20000; ++i) {
    uint8_t bytes[6];
    for (auto& b : bytes) b = static_cast<uint8_t>(gen());
    if (i % 7 == 0) bytes[0] = 0;
    const Real fast = Real::FromBytes(bytes);
    const Real plain = reference::RealFromBytes(bytes);
    ASSERT_EQ(Extended{fast}, Extended{plain}) << i;
    ASSERT_EQ(std::signbit(fast.Value()), std::signbit(plain.Value())) << i;
  }
}

// The start's speedY from one division of whole numbers, against the
// extended quotient stored as a Real. (Every one of the 2^32 draws has been
// checked so once; here the ends, the multiples of 25, whose quotients are
// exact, the powers of two, and many others.)
TEST(FountainExactTest, StartSpeedIsTheStoredHundredth) {
  std::vector<uint32_t> draws = {0, 1, 2, 24, 25, 100, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (int k = 0; k < 32; ++k) draws.push_back(uint32_t{1} << k);
  for (uint32_t m = 25; m < 100000; m += 25) draws.push_back(m * 40000u);
  std::mt19937 gen(6);
  for (int i = 0; i < 200000; ++i) draws.push_back(static_cast<uint32_t>(gen()));
  for (uint32_t u : draws) {
    // RandomReal() of the step whose seed is u ^ 2^31.
    const Extended r = (static_cast<Extended>(static_cast<int32_t>(u ^ 0x80000000u)) +
                        Extended{int64_t{1} << 31}) /
                       Extended{int64_t{1} << 32};
    ASSERT_EQ(StartSpeedY(u).Value(), Real(r / Extended{100}).Value()) << u;
  }
}

// Both stages from the same state, frame after frame, until sparks have
// started, fallen and landed many times over.
TEST(FountainExactTest, FramesMatchThePlainFountain) {
  for (const uint16_t count : {uint16_t{5}, uint16_t{700}}) {
    for (const uint8_t noSpawnAfter : {uint8_t{0}, uint8_t{1}}) {
      auto fast = std::make_unique<Stage>(testing::TestSettings());
      auto plain = std::make_unique<Stage>(testing::TestSettings());
      EmberRow emFast{}, emPlain{};
      for (Stage* s : {fast.get(), plain.get()}) {
        (void)AcquireSparkTable(*s);
        std::memset(SparkTableBytes(*s), 0x5A, kSparkTableBytes);
        ClearSparks(*s);
        s->backScreen = testing::TestFields(count)[0].pixels;
        s->random.seed = 0x1234u + count;
      }
      // Spawning for 130 frames (a spark lands on its 64th move), then in
      // the second run none, so the live sparks fall out and land.
      for (int frame = 0; frame < 200; ++frame) {
        const uint8_t noSpawn = frame >= 130 ? noSpawnAfter : 0;
        StepFountain(*fast, emFast, count, 5, noSpawn);
        reference::StepFountain(*plain, emPlain, count, 5, noSpawn);
        ASSERT_EQ(fast->random.seed, plain->random.seed) << count << " frame " << frame;
        ASSERT_EQ(testing::FirstDifference(fast->backScreen, plain->backScreen), -1)
            << count << " frame " << frame;
        ASSERT_EQ(std::memcmp(SparkTableBytes(*fast), SparkTableBytes(*plain), kSparkTableBytes), 0)
            << count << " frame " << frame;
        ASSERT_EQ(emFast, emPlain) << count << " frame " << frame;
      }
    }
  }
}

}  // namespace
}  // namespace nordax
