#pragma once

#include <cstdint>

namespace nordax {

// out[i] := 0 - Random(2) for i from 0 to n - 1, drawn in that order from a
// generator whose seed is `seed` (Random(2) is the seed's top bit after the
// step), while clearing n bytes at each of clearA and clearB: the stores of
// zeros go along with the draws' arithmetic. n is a multiple of
// kSignNoiseBlock; the three areas do not overlap. Returns the seed after
// the last draw.
constexpr int kSignNoiseBlock = 256;
uint32_t DrawSignNoise(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB);

// The same in plain code that the compiler vectorises, always built (the
// build without Highway draws with it; the tests hold the two side by side).
uint32_t DrawSignNoiseLanes(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB);

}  // namespace nordax
