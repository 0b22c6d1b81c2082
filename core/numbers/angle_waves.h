#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "numbers/extended.h"

namespace nordax {

// The displacement passes' shifts, Round(Sin(a / 57.3) x amplitude) and the
// same with Cos, for 16-bit angle counts a.
//
// The sine of the extended a / 57.3 is slow to take (about a quarter of a
// microsecond), but a shift only needs to know which whole number the
// product is nearest to. The double sine of the double a / 57.3 lies within
// 1e-12 of the extended one for every 16-bit a, so its product with an
// amplitude of at most 255 lies within 3e-10 of the extended product;
// wherever that product is farther than kWaveMargin from a half, both round
// to the same whole number, and the extended sine is taken only for the
// rare product that comes closer.
constexpr double kWaveMargin = 1e-6;

enum class Wave : uint8_t { kSin, kCos };

// The double approximation of Sin or Cos of a / 57.3.
double ApproximateWave(Wave wave, uint16_t a);
// Sin or Cos of the extended a / 57.3, as the show defines the shift.
Extended ExactWave(Wave wave, uint16_t a);
// Round(ExactWave(wave, a) x amplitude), taken from the approximation where
// that is certain (its product farther than `margin` from a half).
int16_t WaveShift(Wave wave, uint16_t a, uint8_t amplitude, double approximation,
                  double margin = kWaveMargin);

// The shifts remembered for the last angles asked: a frame asks for 520
// angles, and a frame's angles are the last frame's moved on by 4, mostly at
// the same amplitude. A remembered shift is the very value the computation
// gave for it.
class AngleWaves {
 public:
  int16_t SinShift(uint16_t a, uint8_t amplitude) { return Look(sines_, Wave::kSin, a, amplitude); }
  int16_t CosShift(uint16_t a, uint8_t amplitude) {
    return Look(cosines_, Wave::kCos, a, amplitude);
  }

 private:
  static constexpr int kSlots = 1024;  // more than one frame's 520 angles
  struct Slot {
    double approximation = 0;
    uint32_t angle = 0x10000;  // no 16-bit angle: empty
    uint8_t amplitude = 0;     // amplitude 0 gives shift 0 whatever the wave
    int16_t shift = 0;
  };
  // On the heap: the stage itself lives on the stack of the show's thread.
  using Slots = std::vector<Slot>;

  static int16_t Look(Slots& slots, Wave wave, uint16_t a, uint8_t amplitude) {
    if (slots.empty()) slots.resize(kSlots);
    Slot& slot = slots[a % kSlots];
    if (slot.angle != a) {
      slot = Slot{ApproximateWave(wave, a), a, 0, 0};
    }
    if (slot.amplitude != amplitude) {
      slot.amplitude = amplitude;
      slot.shift = WaveShift(wave, a, amplitude, slot.approximation);
    }
    return slot.shift;
  }

  Slots sines_;
  Slots cosines_;
};

// One call's shifts: a row's sine shift s for each of the 200 rows, a
// column's cosine shift t for each of the 320 columns, and the largest |t|;
// remembered with the arguments that gave them.
struct WaveShifts {
  std::array<int, 200> rows;
  std::array<int, 320> columns;
  int largestColumn = 0;
  bool valid = false;  // nothing remembered yet
  uint8_t step = 0;
  uint8_t amplitude = 0;
  uint16_t angle = 0;
};

}  // namespace nordax
