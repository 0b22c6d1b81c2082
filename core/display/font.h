#pragma once

#include <cstdint>
#include <string_view>

namespace nordax {

struct Stage;

// An integer line with an error accumulator, both ends included, straight
// into the adapter's screen memory; no clipping, offsets wrap in 16 bits.
void DrawVgaLine(Stage& stage, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

// (x, y) is the bottom-left corner of the glyph's cell. Characters without a
// glyph draw nothing; DrawText advances 8 pixels per character regardless.
void DrawGlyph(Stage& stage, uint8_t ch, int16_t x, int16_t y, uint8_t colour);
void DrawText(Stage& stage, std::string_view text, int16_t x, int16_t y, uint8_t colour);

}  // namespace nordax
