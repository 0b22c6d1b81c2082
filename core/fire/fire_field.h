#pragma once

#include <cstdint>

#include "machine/vga.h"

namespace nordax {

struct Stage;

// In-place averaging filters over the body (rows 1 to 198, columns 1 to 318),
// column by column; the visiting order is part of the picture.
void FireRise(Screen& field);
void FireCool(Screen& field);
void FireFall(Screen& field, uint8_t rows);

// The base row (row 199) := value, then FireCool.
void SetFireBase(Screen& field, uint8_t value);
// The base row := 255 with a random jitter, then FireCool.
void JitterFireBase(Stage& stage);

void ClearFireBorder(Screen& field);         // top row, columns 0 and 319
void ClearFireBorderAndBase(Screen& field);  // all four edges

}  // namespace nordax
