#pragma once

#include "machine/vga.h"

namespace nordax {

struct Stage;

// In place, offsets 320 to 63679 ascending: each pixel := (above + left +
// itself + right + below) / 5, the pixels above and left already new.
void SmearScreen(Screen& screen);
void SmearBackScreen(Stage& stage);

}  // namespace nordax
