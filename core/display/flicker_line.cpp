#include "display/flicker_line.h"

#include "machine/stage.h"

namespace nordax {
namespace {

// 253, 254, 255, 0, 1, 2 or 3: both ends of the palette.
uint8_t FlickerColour(Stage& stage) {
  return static_cast<uint8_t>(stage.random.Random(7) + 253);
}

void Plot(Stage& stage, uint16_t x, uint16_t y, uint8_t colour) {
  if (x < kScreenWidth && y < kScreenHeight) stage.backScreen[y * kScreenWidth + x] = colour;
}

// Calls step(v) for v from `from` to `to`, both included, with a 16-bit
// unsigned counter: the direction comes from the signed ends, and a start
// already past the end read unsigned (only with a negative end) runs nothing.
template <class Step>
void ForEachValue(int16_t from, int16_t to, Step step) {
  const auto first = static_cast<uint16_t>(from);
  const auto last = static_cast<uint16_t>(to);
  if (to > from) {
    for (int v = first; v <= last; ++v) step(static_cast<uint16_t>(v));
  } else {
    for (int v = first; v >= last; --v) step(static_cast<uint16_t>(v));
  }
}

int16_t Difference(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(a - b));
}

}  // namespace

void DrawFlickerLine(Stage& stage, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (x1 == x2) {
    const uint8_t colour = FlickerColour(stage);
    ForEachValue(y1, y2, [&](uint16_t y) { Plot(stage, static_cast<uint16_t>(x1), y, colour); });
    return;
  }
  const Real m = Extended(Difference(y2, y1)) / Extended(Difference(x2, x1));
  const Real b = Extended(y1) - Extended{m} * Extended(x1);
  if (Extended{m} > Extended{-1} && Extended{m} < Extended{1}) {
    ForEachValue(x1, x2, [&](uint16_t x) {
      const uint8_t colour = FlickerColour(stage);
      const auto y = static_cast<uint16_t>(Round(Extended{m} * Extended(x) + Extended{b}));
      Plot(stage, x, y, colour);
    });
  } else {
    ForEachValue(y1, y2, [&](uint16_t y) {
      const uint8_t colour = FlickerColour(stage);
      const auto x = static_cast<uint16_t>(Round((Extended(y) - Extended{b}) / Extended{m}));
      Plot(stage, x, y, colour);
    });
  }
}

}  // namespace nordax
