#pragma once

#include <cstdint>
#include <vector>

#include "base/decimals.h"
#include "base/extended.h"

namespace nordax {

// The displacement passes' shifts, Round(Sin(a / 57.3) x amplitude) and the
// same with Cos, for 16-bit angle counts a, remembered for the last angles
// asked: a frame asks for 520 angles, and a frame's angles are the last
// frame's moved on by 4, mostly at the same amplitude. A remembered sine or
// shift is the very value the computation gave for it.
class AngleWaves {
 public:
  int16_t SinShift(uint16_t a, uint8_t amplitude) {
    return Look(sines_, a, amplitude, &nordax::Sin);
  }
  int16_t CosShift(uint16_t a, uint8_t amplitude) {
    return Look(cosines_, a, amplitude, &nordax::Cos);
  }

 private:
  static constexpr int kSlots = 1024;  // more than one frame's 520 angles
  struct Slot {
    Extended wave{};
    uint32_t angle = 0x10000;  // no 16-bit angle: empty
    uint8_t amplitude = 0;
    int16_t shift = 0;
  };
  // On the heap: the stage itself lives on the stack of the show's thread.
  using Slots = std::vector<Slot>;

  static int16_t Look(Slots& slots, uint16_t a, uint8_t amplitude, Extended (*wave)(Extended)) {
    if (slots.empty()) slots.resize(kSlots);
    Slot& slot = slots[a % kSlots];
    if (slot.angle != a) {
      slot.wave = wave(static_cast<Extended>(a) / kDegreesPerRadian);
      slot.angle = a;
    } else if (slot.amplitude == amplitude) {
      return slot.shift;
    }
    slot.amplitude = amplitude;
    slot.shift = static_cast<int16_t>(Round(slot.wave * static_cast<Extended>(amplitude)));
    return slot.shift;
  }

  Slots sines_;
  Slots cosines_;
};

// Room that the frame passes use between and within calls, beside the
// show's own buffers: it never holds anything the show reads back.
struct PassScratch {
  AngleWaves waves;
  std::vector<uint8_t> rows;  // padded copies of an image, as big as a pass needs
};

}  // namespace nordax
