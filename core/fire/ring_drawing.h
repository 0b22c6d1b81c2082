#pragma once

#include <cstdint>

#include "machine/vga.h"
#include "numbers/real.h"

namespace nordax {

// A 3 x 3 block with (x, y) its top-left pixel, each pixel clipped on its own.
void PlotBlock(Screen& back, uint16_t x, uint16_t y, uint8_t colour);
// The 37 dots of the ring; a dot whose rounded point is off the screen is
// dropped whole.
void DrawDotRing(Screen& back, Real angle, uint8_t radius);

}  // namespace nordax
