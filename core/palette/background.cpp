#include "palette/opening.h"

namespace nordax {
namespace {

uint8_t& Pixel(Screen& s, int x, int y) {
  return s[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)];
}

}  // namespace

// Bands 30 columns wide whose colour climbs by the band number per row; the
// right half of the pattern is moved left and mirrored into the right half.
void DrawOpeningBackground(Screen& back) {
  for (int x = 0; x < kScreenWidth; ++x) {
    for (int y = 0; y < kScreenHeight; ++y) {
      // Only the low byte of the product counts.
      auto c = static_cast<uint8_t>((x / 30) * (y + 20) + 1);
      // 0 and 255 are kept for black and for the title words.
      if (c == 0 || c == 255) c = 1;
      Pixel(back, x, y) = c;
    }
  }
  for (int x = 0; x <= 160; ++x) {
    for (int y = 0; y < kScreenHeight; ++y) Pixel(back, x, y) = Pixel(back, x + 159, y);
  }
  for (int x = 160; x < kScreenWidth; ++x) {
    for (int y = 0; y < kScreenHeight; ++y) Pixel(back, x, y) = Pixel(back, 319 - x, y);
  }
}

}  // namespace nordax
