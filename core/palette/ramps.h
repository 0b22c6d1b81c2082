#pragma once

namespace nordax {

struct Stage;

// Whole palettes at once. None but the black one writes register 0.
void SetFirePalette(Stage& stage);   // registers 1 to 255
void SetGoldPalette(Stage& stage);   // registers 1 to 255
void SetBlackPalette(Stage& stage);  // registers 0 to 255
void SetRingPalette(Stage& stage);   // registers 1 to 255

}  // namespace nordax
