#pragma once

namespace nordax {

struct Show;

// Whole palettes at once. None but the black one writes register 0.
void SetFirePalette(Show& show);   // registers 1 to 255
void SetGoldPalette(Show& show);   // registers 1 to 255
void SetBlackPalette(Show& show);  // registers 0 to 255
void SetRingPalette(Show& show);   // registers 1 to 255

}  // namespace nordax
