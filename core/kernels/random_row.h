#pragma once

#include <cstdint>

namespace nordax {

// out[i] := Random(range) + base for i from 0 to n - 1, drawn in that order
// from a generator whose seed is `seed` (Random(range) is the top half of
// the product of the stepped seed and range). range + base is at most 256.
// Returns the seed after the last draw.
uint32_t DrawRandomRow(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base);

// The same one draw after another, always built (the build without Highway
// draws with it; the tests hold the two side by side).
uint32_t DrawRandomRowPlain(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base);

}  // namespace nordax
