#pragma once

#include <cstdint>

#include "machine/act_states.h"

namespace nordax {

struct RandomGenerator;

// One coordinate: the step that crosses a bound stands, only the direction
// turns, so the next step goes back.
void StepCoordinate(uint16_t& v, uint8_t& growing, uint16_t step, uint16_t above, uint16_t below);

// Draws the four start values in the order x1, y1, x2, y2.
void StartBouncingLine(BouncingLine& line, RandomGenerator& random);
// Steps x1, y1, y2, x2, in that order.
void StepBouncingLine(BouncingLine& line);

}  // namespace nordax
