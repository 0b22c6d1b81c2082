/*
 * Draws text as short line segments held in a constant table of glyphs. DrawText places the cells,
 * DrawGlyph looks up a character and shifts its segments to the cell, and DrawVgaLine plots each
 * one. The pixels go straight into screen memory, bypassing the back screen and moving no time, so
 * a later flip overwrites those in the rows it copies.
 */
#include "display/font.h"

#include <array>

#include "display/adapter.h"
#include "machine/stage.h"

namespace nordax {
namespace {

struct Segment {
  int8_t dx1, dy1, dx2, dy2;
};

// K and S fill all 11 places; a glyph with more strokes needs this raised.
constexpr int kMaxSegments = 11;

// Only the first count segments are drawn. The places after them are zero, and a count set too
// high would plot a stray dot at the cell's corner for each.
struct Glyph {
  char code;
  uint8_t count;
  std::array<Segment, kMaxSegments> segments;
};

// Offsets from the bottom-left corner of the cell, upward negative. Strokes
// are mostly two pixels wide; the segments are drawn in the order given.
// clang-format off
constexpr std::array<Glyph, 26> kFont = {{
    {'A', 7, {{{0, 0, 0, -6}, {1, 0, 1, -6}, {1, -7, 4, -7}, {2, -8, 3, -8}, {4, 0, 4, -6},
                 {5, 0, 5, -6}, {2, -3, 3, -3}}}},
    {'B', 8, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {2, 0, 3, 0}, {2, -8, 3, -8}, {2, -4, 3, -4},
                 {4, 0, 4, -8}, {5, -1, 5, -3}, {5, -5, 5, -7}}}},
    {'C', 8, {{{0, -1, 0, -7}, {1, 0, 1, -8}, {2, 0, 4, 0}, {2, -8, 4, -8}, {4, -1, 5, -1},
                 {4, -2, 5, -2}, {4, -6, 5, -6}, {4, -7, 5, -7}}}},
    {'D', 8, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {2, 0, 3, 0}, {2, -8, 3, -8}, {3, -1, 4, -1},
                 {3, -7, 4, -7}, {4, -2, 4, -6}, {5, -2, 5, -6}}}},
    {'E', 5, {{{0, 0, 5, 0}, {0, -8, 5, -8}, {0, -1, 0, -7}, {1, -1, 1, -7}, {2, -4, 4, -4}}}},
    {'F', 4, {{{0, -8, 5, -8}, {0, 0, 0, -7}, {1, 0, 1, -7}, {2, -4, 4, -4}}}},
    {'G', 9, {{{0, -1, 0, -7}, {1, 0, 1, -8}, {2, 0, 5, 0}, {2, -8, 4, -8}, {4, -1, 5, -1},
                 {4, -2, 5, -2}, {4, -6, 5, -6}, {4, -7, 5, -7}, {3, -3, 5, -3}}}},
    {'H', 5, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {4, 0, 4, -8}, {5, 0, 5, -8}, {2, -4, 3, -4}}}},
    {'I', 4, {{{1, 0, 4, 0}, {1, -8, 4, -8}, {2, -1, 2, -7}, {3, -1, 3, -7}}}},
    {'J', 5, {{{0, -1, 1, -1}, {0, -2, 1, -2}, {1, 0, 4, 0}, {4, -1, 4, -8}, {5, -1, 5, -8}}}},
    {'K', 11, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {2, -4, 3, -4}, {4, 0, 5, 0}, {4, -1, 5, -1},
                 {4, -8, 5, -8}, {4, -7, 5, -7}, {3, -2, 4, -2}, {3, -3, 4, -3}, {3, -5, 4, -5},
                 {3, -6, 4, -6}}}},
    {'L', 3, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {2, 0, 5, 0}}}},
    {'M', 7, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {5, 0, 5, -8}, {6, 0, 6, -8}, {2, -6, 2, -6},
                 {4, -6, 4, -6}, {3, -3, 3, -5}}}},
    {'N', 7, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {5, 0, 5, -8}, {6, 0, 6, -8}, {2, -6, 2, -5},
                 {3, -5, 3, -4}, {4, -4, 4, -3}}}},
    {'O', 6, {{{0, -1, 0, -7}, {1, 0, 1, -8}, {4, 0, 4, -8}, {5, -1, 5, -7}, {2, -8, 3, -8},
                 {2, 0, 3, 0}}}},
    {'P', 6, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {2, -8, 4, -8}, {2, -4, 4, -4}, {4, -7, 4, -5},
                 {5, -7, 5, -5}}}},
    {'Q', 8, {{{0, -1, 0, -7}, {5, -1, 5, -7}, {1, 0, 1, -8}, {4, 0, 4, -8}, {2, -8, 3, -8},
                 {2, 0, 3, 0}, {3, 1, 4, 1}, {4, 2, 5, 2}}}},
    {'R', 8, {{{0, 0, 0, -8}, {1, 0, 1, -8}, {4, 0, 4, -8}, {3, -3, 3, -3}, {2, -4, 3, -4},
                 {2, -8, 3, -8}, {5, 0, 5, -2}, {5, -5, 5, -7}}}},
    {'S', 11, {{{1, 0, 4, 0}, {1, -8, 4, -8}, {0, -1, 1, -1}, {0, -6, 1, -6}, {0, -7, 1, -7},
                 {4, -1, 5, -1}, {4, -2, 5, -2}, {3, -3, 4, -3}, {2, -4, 3, -4}, {1, -5, 2, -5},
                 {4, -7, 5, -7}}}},
    {'T', 3, {{{0, -8, 5, -8}, {3, 0, 3, -7}, {2, 0, 2, -7}}}},
    {'U', 5, {{{0, -1, 0, -8}, {5, -1, 5, -8}, {1, -1, 1, -8}, {4, -1, 4, -8}, {1, 0, 4, 0}}}},
    {'V', 5, {{{0, -2, 0, -8}, {5, -2, 5, -8}, {1, -1, 1, -8}, {4, -1, 4, -8}, {2, 0, 3, 0}}}},
    {'X', 10, {{{0, 0, 0, -2}, {5, 0, 5, -2}, {1, 0, 1, -3}, {4, 0, 4, -3}, {0, -7, 0, -8},
                 {5, -7, 5, -8}, {1, -6, 1, -8}, {4, -6, 4, -8}, {2, -6, 2, -4}, {3, -5, 3, -3}}}},
    {'Y', 6, {{{0, -5, 0, -8}, {5, -5, 5, -8}, {1, -4, 1, -8}, {4, -4, 4, -8}, {2, 0, 2, -4},
                 {3, 0, 3, -4}}}},
    {'Z', 8, {{{0, 0, 5, 0}, {0, -8, 5, -8}, {0, -1, 0, -2}, {1, -1, 1, -3}, {2, -3, 2, -4},
                 {3, -4, 3, -5}, {4, -5, 4, -7}, {5, -6, 5, -7}}}},
    {':', 4, {{{2, -2, 3, -3}, {2, -3, 3, -2}, {2, -6, 3, -5}, {2, -5, 3, -6}}}},
}};
// clang-format on

constexpr int SegmentCount() {
  int total = 0;
  for (const Glyph& g : kFont) total += g.count;
  return total;
}
// Guards the counts at compile time: adding or removing a stroke means changing both the glyph's
// count and this total.
static_assert(SegmentCount() == 171);

// The widest glyphs, M and N, reach column 6, so at least one empty column separates neighbours.
constexpr int kCharAdvance = 8;

}  // namespace

// The minor coordinate steps only when the error reaches a full unit, so a
// slanted line is not the midpoint line and may differ when drawn backwards.
void DrawVgaLine(Stage& stage, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  auto& vga = stage.adapter.vga;
  // Raised once per line, not per pixel, so drawing an E raises it by five.
  ++stage.adapter.pixelsVersion;
  auto o = static_cast<uint16_t>(static_cast<uint16_t>(y1) * 320u + static_cast<uint16_t>(x1));
  auto d = static_cast<int16_t>(y2 - y1);
  // Moving up adds 65216, which in 16 bits is the same as subtracting 320.
  const uint16_t rowStep = d < 0 ? static_cast<uint16_t>(-320) : uint16_t{320};
  const auto dyAbs = static_cast<uint16_t>(d < 0 ? -d : d);
  d = static_cast<int16_t>(x2 - x1);
  const uint16_t colStep = d < 0 ? static_cast<uint16_t>(-1) : uint16_t{1};
  const auto dxAbs = static_cast<uint16_t>(d < 0 ? -d : d);
  uint16_t e = 0;
  // The longer axis moves at every step, so the line has no gaps; equal lengths come here too. A
  // single point has both lengths 0 and plots once.
  if (dxAbs >= dyAbs) {
    for (int32_t i = 0; i <= dxAbs; ++i) {
      vga[o] = colour;
      o = static_cast<uint16_t>(o + colStep);
      e = static_cast<uint16_t>(e + dyAbs);
      // From (0, 0) to (4, 2), e runs 2, 4, 2, 4 and the row moves after the second and fourth
      // pixels: (0, 0), (1, 0), (2, 1), (3, 1), (4, 2). Drawn backwards, the line passes through
      // (3, 2) and (1, 1) instead.
      if (e >= dxAbs) {
        // The remainder is kept rather than cleared, which spreads the steps evenly. One
        // subtraction is enough, since dyAbs is never above dxAbs here.
        e = static_cast<uint16_t>(e - dxAbs);
        o = static_cast<uint16_t>(o + rowStep);
      }
    }
  } else {
    // The same walk with the axes exchanged. A vertical line adds 0 to e each time, so its column
    // never moves.
    for (int32_t i = 0; i <= dyAbs; ++i) {
      vga[o] = colour;
      o = static_cast<uint16_t>(o + rowStep);
      e = static_cast<uint16_t>(e + dxAbs);
      if (e >= dyAbs) {
        e = static_cast<uint16_t>(e - dyAbs);
        o = static_cast<uint16_t>(o + colStep);
      }
    }
  }
}

void DrawGlyph(Stage& stage, uint8_t ch, int16_t x, int16_t y, uint8_t colour) {
  for (const Glyph& g : kFont) {
    // Lower-case letters and digits have no entry, so they run through the whole table and draw
    // nothing.
    if (static_cast<uint8_t>(g.code) != ch) continue;
    for (int i = 0; i < g.count; ++i) {
      const Segment& s = g.segments[static_cast<size_t>(i)];
      // With y = 100, the first stroke of A runs from row 100 up to row 94. The tail of Q goes the
      // other way, to two rows below y.
      DrawVgaLine(stage, static_cast<int16_t>(x + s.dx1), static_cast<int16_t>(y + s.dy1),
                  static_cast<int16_t>(x + s.dx2), static_cast<int16_t>(y + s.dy2), colour);
    }
    return;
  }
}

// Every character takes a cell, glyph or not, so a space or a W leaves a gap.
void DrawText(Stage& stage, std::string_view text, int16_t x, int16_t y, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The cell comes from the index, not from what was drawn before: with x = 10, the third
    // character starts at 26.
    const auto cellX = static_cast<int16_t>(x + kCharAdvance * static_cast<int>(i));
    DrawGlyph(stage, static_cast<uint8_t>(text[i]), cellX, y, colour);
  }
}

}  // namespace nordax
