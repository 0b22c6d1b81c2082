#include "fire/ring_drawing.h"

#include "numbers/decimals.h"

namespace nordax {

void PlotBlock(Screen& back, uint16_t x, uint16_t y, uint8_t colour) {
  for (int i = x; i <= x + 2; ++i) {
    for (int j = y; j <= y + 2; ++j) {
      if (i < kScreenWidth && j < kScreenHeight) back[j * kScreenWidth + i] = colour;
    }
  }
}

void DrawDotRing(Screen& back, Real angle, uint8_t radius) {
  // Ten degrees at 57.3 to the radian: 37 dots fall just short of a full turn.
  const Real spacing = Extended{10} / kDegreesPerRadian;
  const Real a = Extended{angle} + kOnePointOne;
  for (int k = 0; k <= 36; ++k) {
    const Extended theta = Extended(k) * Extended{spacing} + Extended{a};
    const auto x = static_cast<uint16_t>(Round(Cos(theta) * Extended(radius) + Extended{160}));
    const auto y = static_cast<uint16_t>(Round(Sin(theta) * Extended(radius) + Extended{100}));
    // The point decides for the whole block: a dot just off the screen is
    // dropped even where its block would reach back onto it.
    if (x < kScreenWidth && y < kScreenHeight) PlotBlock(back, x, y, 255);
  }
}

}  // namespace nordax
