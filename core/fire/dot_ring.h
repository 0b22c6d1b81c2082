#pragma once

#include <cstdint>

#include "machine/task.h"
#include "numbers/real.h"

namespace nordax {

struct Stage;

struct DotRingState {
  Real angle;
  uint8_t radius = 1;
  bool growing = true;
};

// Acts 14 and 15: the pulsing ring of dots and the glow that rises after it.
Task PlayDotRing(Stage& stage, DotRingState& ring);

}  // namespace nordax
