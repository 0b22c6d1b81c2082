/*
 * Fits a 4:3 picture into a given area and writes a screen's pixels, enlarged 5 by 6, to an
 * indexed PNG.
 */
#include "host/desktop/letterbox.h"

#include <algorithm>
#include <vector>

#include "host/png/png_writer.h"

namespace nordax {

Box Letterbox(int w, int h) {
  Box r{0, 0, w, h};
  // Cross-multiplying in 64 bits avoids both fractions and overflow: 1920 x 1080 is wider than
  // 4:3, so w becomes 1440 and x 240.
  if (int64_t{w} * 3 <= int64_t{h} * 4) {
    r.h = static_cast<int>(int64_t{w} * 3 / 4);
  } else {
    r.w = static_cast<int>(int64_t{h} * 4 / 3);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

int FittingScale(int w, int h) {
  // Stays at 1 even for an area smaller than 320 x 240; 1920 x 1080 gives min(6, 4) = 4.
  return std::max(1, std::min(w / 320, h / 240));
}

bool SaveWindowPicture(const std::string& path, const ScreenImage& image) {
  const int width = image.width * 5;
  const int height = image.height * 6;
  std::vector<uint8_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = image.pixels.data() + static_cast<size_t>(y / 6 * image.width);
    uint8_t* to = picture.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) to[x] = from[x / 5];
  }
  return WriteNewIndexedPng(path, width, height, picture.data(), image.palette);
}

}  // namespace nordax
