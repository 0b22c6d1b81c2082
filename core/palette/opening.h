#pragma once

#include <cstdint>

#include "machine/task.h"
#include "machine/vga.h"
#include "numbers/real.h"
#include "palette/fades.h"

namespace nordax {

struct Stage;

struct OpeningState {
  FadeTargets fadeTargets{};
  uint8_t titleToggle = 0;
  Real cycleSpeed;
};

// Acts 1 to 8: the striped background, its flow, the six title words, the
// speed-up and the white-out.
Task PlayOpening(Stage& stage, OpeningState& opening);

// Writes all 64000 pixels of the striped background.
void DrawOpeningBackground(Screen& back);

}  // namespace nordax
