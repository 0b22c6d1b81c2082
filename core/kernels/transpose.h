#pragma once

#include <cstdint>

namespace nordax {

constexpr int kTile = 16;

// Turns a 16 x 16 tile of bytes: byte c of the row at rows[r] (16 bytes
// each) goes to out[c * outStride + r]. With vector shuffles where the build
// has them, else byte by byte; the bytes are the same either way.
void TransposeTile(const uint8_t* const rows[kTile], uint8_t* out, int outStride);

// A strip of `tiles` tiles: tile k reads its rows at rows[r] + k * rowStep
// and writes from out + k * outStep.
void TransposeStrip(const uint8_t* const rows[kTile], int tiles, int rowStep, uint8_t* out,
                    int outStride, int outStep);

// The byte-by-byte form, always built (the tests hold the two side by side).
void TransposeTilePlain(const uint8_t* const rows[kTile], uint8_t* out, int outStride);

}  // namespace nordax
