#pragma once

#include <cstdint>
#include <vector>

#include "numbers/angle_waves.h"

namespace nordax {

// Room that the frame passes use between and within calls, beside the
// show's own buffers: it never holds anything the show reads back.
struct PassScratch {
  AngleWaves waves;
  WaveShifts shifts;          // the last displacement call's
  std::vector<uint8_t> rows;  // padded copies of an image, as big as a pass needs
};

}  // namespace nordax
