#pragma once

#include "machine/vga.h"

namespace nordax {

// The 1036 border pixels, in place, each the average of itself and its four
// neighbours wrapping across opposite edges.
void BlurPanelBorder(Screen& panel);
// The smear pass over rows 1 to 198 of the panel.
void BlurPanelInterior(Screen& panel);

}  // namespace nordax
