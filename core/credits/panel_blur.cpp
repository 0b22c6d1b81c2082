#include "credits/panel_blur.h"

#include "display/smear.h"

namespace nordax {
namespace {

// One border pixel := the average of itself and its four neighbours, the
// neighbours wrapping across opposite edges as on a torus.
void BlurBorderPixel(Screen& p, int x, int y) {
  const int left = x == 0 ? kScreenWidth - 1 : x - 1;
  const int right = x == kScreenWidth - 1 ? 0 : x + 1;
  const int up = y == 0 ? kScreenHeight - 1 : y - 1;
  const int down = y == kScreenHeight - 1 ? 0 : y + 1;
  const auto at = [&p](int px, int py) -> uint8_t& { return p[py * kScreenWidth + px]; };
  const auto sum =
      static_cast<uint16_t>(at(x, y) + at(left, y) + at(right, y) + at(x, up) + at(x, down));
  at(x, y) = static_cast<uint8_t>(sum / 5);
}

}  // namespace

void BlurPanelBorder(Screen& panel) {
  constexpr int kRight = kScreenWidth - 1;
  constexpr int kBottom = kScreenHeight - 1;
  // In place: each pixel reads the values the pixels before it have received,
  // so this order is part of the picture.
  BlurBorderPixel(panel, 0, 0);
  BlurBorderPixel(panel, kRight, 0);
  BlurBorderPixel(panel, kRight, kBottom);
  BlurBorderPixel(panel, 0, kBottom);
  for (int x = 1; x < kRight; ++x) {
    BlurBorderPixel(panel, x, 0);
    BlurBorderPixel(panel, x, kBottom);
  }
  for (int y = 1; y < kBottom; ++y) {
    BlurBorderPixel(panel, 0, y);
    BlurBorderPixel(panel, kRight, y);
  }
}

void BlurPanelInterior(Screen& panel) {
  SmearScreen(panel);
}

}  // namespace nordax
