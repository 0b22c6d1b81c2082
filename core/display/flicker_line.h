#pragma once

#include <cstdint>

namespace nordax {

struct Stage;

// A line into the back screen whose every pixel takes a random colour from
// 253, 254, 255, 0, 1, 2, 3; pixels off the screen are skipped.
void DrawFlickerLine(Stage& stage, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace nordax
