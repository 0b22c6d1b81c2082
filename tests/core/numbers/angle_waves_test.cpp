// The displacement shifts from the double wave, against the extended one.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/angle_waves.h"

namespace nordax {
namespace {

// Every 16-bit angle, both waves: the approximation stays close enough that
// a product farther than the margin from a half cannot round differently.
TEST(AngleWavesTest, ApproximationIsCloseAtEveryAngle) {
  double worst = 0;
  for (Wave wave : {Wave::kSin, Wave::kCos}) {
    for (uint32_t a = 0; a <= 0xFFFF; ++a) {
      const auto angle = static_cast<uint16_t>(a);
      const double exact = static_cast<double>(ExactWave(wave, angle));
      worst = std::fmax(worst, std::fabs(ApproximateWave(wave, angle) - exact));
    }
  }
  // 255 x (this bound + the exact wave's own conversion to double) stays far
  // below the margin.
  EXPECT_LT(worst, 1e-11);
  EXPECT_LT(255 * (worst + 1e-16), kWaveMargin / 100);
}

TEST(AngleWavesTest, ShiftsMatchTheExtendedProductAtEveryAngle) {
  for (Wave wave : {Wave::kSin, Wave::kCos}) {
    for (uint32_t a = 0; a <= 0xFFFF; ++a) {
      const auto angle = static_cast<uint16_t>(a);
      const Extended exact = ExactWave(wave, angle);
      const double approximation = ApproximateWave(wave, angle);
      // The ripple's amplitude, the warp's largest, and large ones.
      for (int amplitude : {0, 1, 5, 49, 50, 200, 255}) {
        const auto amp = static_cast<uint8_t>(amplitude);
        const auto want = static_cast<int16_t>(Round(exact * static_cast<Extended>(amp)));
        ASSERT_EQ(WaveShift(wave, angle, amp, approximation), want)
            << "angle " << a << ", amplitude " << amplitude;
      }
    }
  }
}

// A margin wider than any distance from a half sends every product to the
// extended sine: the path the rare close product takes.
TEST(AngleWavesTest, CloseProductsTakeTheExtendedWave) {
  for (int a : {0, 1, 90, 201, 360, 12345, 65535}) {
    const auto angle = static_cast<uint16_t>(a);
    for (int amplitude : {1, 5, 50, 255}) {
      const auto amp = static_cast<uint8_t>(amplitude);
      const auto want =
          static_cast<int16_t>(Round(ExactWave(Wave::kCos, angle) * static_cast<Extended>(amp)));
      // A deliberately wrong approximation shows that only the exact wave counts.
      EXPECT_EQ(WaveShift(Wave::kCos, angle, amp, 0.123, 1.0), want) << a << " " << amplitude;
    }
  }
}

TEST(AngleWavesTest, RemembersAcrossAmplitudesAndAngles) {
  AngleWaves waves;
  for (int pass = 0; pass < 2; ++pass) {
    for (int amplitude : {50, 5, 0, 50}) {
      for (uint32_t a = 0; a < 2100; a += 7) {
        const auto angle = static_cast<uint16_t>(a * 31u);
        const auto amp = static_cast<uint8_t>(amplitude);
        ASSERT_EQ(waves.SinShift(angle, amp),
                  static_cast<int16_t>(Round(ExactWave(Wave::kSin, angle) * Extended(amp))));
        ASSERT_EQ(waves.CosShift(angle, amp),
                  static_cast<int16_t>(Round(ExactWave(Wave::kCos, angle) * Extended(amp))));
      }
    }
  }
}

}  // namespace
}  // namespace nordax
