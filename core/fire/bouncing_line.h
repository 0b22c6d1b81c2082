#pragma once

#include <cstdint>

namespace nordax {

struct RandomGenerator;

// The two ends of the bouncing line and whether each coordinate is growing.
struct BouncingLine {
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t x1Growing = 1, y1Growing = 1, x2Growing = 0, y2Growing = 0;
};

// One coordinate: the step that crosses a bound stands, only the direction
// turns, so the next step goes back.
void StepCoordinate(uint16_t& v, uint8_t& growing, uint16_t step, uint16_t above, uint16_t below);

// Draws the four start values in the order x1, y1, x2, y2.
void StartBouncingLine(BouncingLine& line, RandomGenerator& random);
// Steps x1, y1, y2, x2, in that order.
void StepBouncingLine(BouncingLine& line);

}  // namespace nordax
