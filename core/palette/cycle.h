#pragma once

#include <cstdint>

namespace nordax {

struct Stage;

// Moves registers 1 to 254 up by n places, the top n + 1 colours wrapping to
// the bottom. Registers 0 and 255 never change.
void CyclePalette(Stage& stage, uint8_t n);

}  // namespace nordax
