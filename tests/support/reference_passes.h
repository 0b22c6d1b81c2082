#pragma once

// The show's frame passes in their plain in-place form: one pixel, record or
// draw at a time, in the visiting order that defines the picture. The fast
// forms in the core must give exactly what these give; the property tests
// compare the two byte for byte.

#include <array>
#include <cstdint>

#include "fire/fountain.h"
#include "machine/vga.h"
#include "numbers/random.h"
#include "numbers/real.h"

namespace nordax {
struct Stage;
}

namespace nordax::reference {

// Columns 1 to 318, each from row 198 up to row 1; FireCool lowers by 1.
void FireRise(Screen& p);
void FireCool(Screen& p);
// Columns 1 to 318, each from row 1 down to row `rows`.
void FireFall(Screen& p, uint8_t rows);

// Offsets 320 to 63679 ascending, each := (above + left + self + right +
// below) / 5.
void Smear(Screen& p);

// Offset by offset: back, panel and shift := 0, then panel := 0 - Random(2).
void PanelNoise(Screen& back, Screen& panel, Screen& shift, RandomGenerator& random);

// The two displacement passes on the stage's screens, pixel by pixel.
void WarpPanel(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle);
void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle);

// The 6-byte form of a Real through frexp and ldexp.
std::array<uint8_t, 6> RealToBytes(Real r);
Real RealFromBytes(const uint8_t* bytes);

// One frame of the fountain built from the reference filters and the
// reference Real form.
void StepFountain(Stage& stage, EmberRow& embers, uint16_t count, uint8_t rows, uint8_t noSpawn);

}  // namespace nordax::reference
