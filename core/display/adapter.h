#pragma once

#include <cstdint>

#include "machine/machine.h"
#include "machine/vga.h"

namespace nordax {

struct Stage;

// Every change to the adapter goes through these, so its versions move and
// the console hears of what it shows in text mode.
void SetVideoMode(Stage& stage, uint8_t mode);  // clears screen memory, resets the palette
// Components are passed to the register unchanged; a wider index keeps its
// low 8 bits (-1 is register 255).
void SetDacEntry(Stage& stage, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
DacEntry GetDacEntry(const Stage& stage, uint8_t index);

// The copies to the screen; the copied image waits for the next tick.
Wait FlipBackScreen(Stage& stage);
Wait FlipBackScreenTop(Stage& stage);  // rows 198 and 199 keep what they showed
Wait FlipPanelScreen(Stage& stage);
Wait FlipPanelScreenTop(Stage& stage);

uint8_t ReadVgaPixel(const Stage& stage, int16_t x, int16_t y);

}  // namespace nordax
