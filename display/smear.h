#pragma once

#include "display/adapter.h"

namespace nordax {

struct Show;

// In place, offsets 320 to 63679 ascending: each pixel := (above + left +
// itself + right + below) / 5, the pixels above and left already new.
void SmearScreen(Screen& screen);
void SmearBackScreen(Show& show);

}  // namespace nordax
