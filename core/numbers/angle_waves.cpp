/*
 * Turns an angle and an amplitude into a whole-number shift, taking the slow extended wave only
 * when the quick product lies near a half.
 */
#include "numbers/angle_waves.h"

#include <cmath>

#include "numbers/decimals.h"

namespace nordax {

double ApproximateWave(Wave wave, uint16_t a) {
  const double x = static_cast<double>(a) / 57.3;
  return wave == Wave::kSin ? std::sin(x) : std::cos(x);
}

Extended ExactWave(Wave wave, uint16_t a) {
  const Extended x = static_cast<Extended>(a) / kDegreesPerRadian;
  return wave == Wave::kSin ? Sin(x) : Cos(x);
}

int16_t WaveShift(Wave wave, uint16_t a, uint8_t amplitude, double approximation, double margin) {
  const double product = approximation * static_cast<double>(amplitude);
  // Floor keeps the fraction from going negative: -2.3 gives -3 and 0.7, which rounds to -2.
  const double below = std::floor(product);
  const double fraction = product - below;
  if (std::fabs(fraction - 0.5) > margin) {
    return static_cast<int16_t>(static_cast<int>(below) + (fraction > 0.5 ? 1 : 0));
  }
  return static_cast<int16_t>(Round(ExactWave(wave, a) * static_cast<Extended>(amplitude)));
}

}  // namespace nordax
