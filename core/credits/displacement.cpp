#include "credits/displacement.h"

#include "base/decimals.h"
#include "base/stage.h"

namespace nordax {
namespace {

constexpr int kLastRow = kScreenHeight - 1;    // row 199
constexpr int kImageRows = kScreenHeight - 1;  // the column passes see rows 0 to 198

// The running angle of one call: it moves on by `step` (modulo 65536) before
// each row and each column, and an angle a stands for a / 57.3 radians.
struct RunningAngle {
  uint16_t a;
  uint8_t step;

  int16_t NextSinShift(uint8_t amplitude) {
    a = static_cast<uint16_t>(a + step);
    return static_cast<int16_t>(Round(Sin(static_cast<Extended>(a) / kDegreesPerRadian) *
                                      static_cast<Extended>(amplitude)));
  }
  int16_t NextCosShift(uint8_t amplitude) {
    a = static_cast<uint16_t>(a + step);
    return static_cast<int16_t>(Round(Cos(static_cast<Extended>(a) / kDegreesPerRadian) *
                                      static_cast<Extended>(amplitude)));
  }
};

uint8_t& At(Screen& screen, int x, int y) {
  return screen[y * kScreenWidth + x];
}

// The non-negative remainder.
int Wrap(int value, int count) {
  const int r = value % count;
  return r < 0 ? r + count : r;
}

}  // namespace

void WarpPanel(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  Screen& panel = PanelScreen(stage);
  Screen& shift = ShiftScreen(stage);
  Screen& back = stage.backScreen;
  RunningAngle running{angle, step};
  // Colour 1 (black in the panel's palette) fills wherever the wave has moved
  // the image away.
  for (int y = 0; y < kScreenHeight; ++y) {
    const int s = running.NextSinShift(amplitude);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int from = x + s;
      At(shift, x, y) = from >= 0 && from < kScreenWidth ? At(panel, from, y) : 1;
    }
  }
  // Rows 0 to 198 are the image here: row 199 of the shift screen is never
  // read, so row 199 of the result is colour 1 wherever t >= 0.
  for (int x = 0; x < kScreenWidth; ++x) {
    const int t = running.NextCosShift(amplitude);
    for (int y = 0; y < kScreenHeight; ++y) {
      const int from = y + t;
      At(back, x, y) = from >= 0 && from < kImageRows ? At(shift, x, from) : 1;
    }
  }
}

void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  // Deliberate change: an amplitude of 199 or more shifted columns
  // beyond the screen; the show passes 5, and a larger one does nothing.
  if (amplitude >= kMaxRippleAmplitude) return;
  Screen& back = stage.backScreen;
  Screen& scratch = PanelScreen(stage);
  RunningAngle running{angle, step};
  // Columns wrap around: what leaves on one side enters on the other. The
  // source moves along with the destination, wrapping as it goes.
  for (int y = 0; y < kScreenHeight; ++y) {
    const int s = running.NextSinShift(amplitude);
    int from = Wrap(s, kScreenWidth);
    for (int x = 0; x < kScreenWidth; ++x) {
      At(scratch, x, y) = At(back, from, y);
      if (++from == kScreenWidth) from = 0;
    }
  }
  // Rows wrap within rows 0 to 198, so row 199 always gets the source row
  // that row 0 gets.
  for (int x = 0; x < kScreenWidth; ++x) {
    const int t = running.NextCosShift(amplitude);
    int from = Wrap(t, kImageRows);
    for (int y = 0; y <= kLastRow; ++y) {
      At(back, x, y) = At(scratch, x, from);
      if (++from == kImageRows) from = 0;
    }
  }
}

}  // namespace nordax
