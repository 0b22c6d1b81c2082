#pragma once

#include <cstdint>

#include "display/adapter.h"
#include "show/real.h"

namespace nordax {

struct Show;

struct OpeningState {
  uint8_t titleToggle = 0;
  Real cycleSpeed;
};

// Acts 1 to 8: the striped background, its flow, the six title words, the
// speed-up and the white-out.
void PlayOpening(Show& show);

// Writes all 64000 pixels of the striped background.
void DrawOpeningBackground(Screen& back);

}  // namespace nordax
