#include "host/desktop/letterbox.h"

#include <algorithm>
#include <vector>

#include "host/png/png_writer.h"

namespace nordax {

Box Letterbox(int w, int h) {
  Box r{0, 0, w, h};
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
  return std::max(1, std::min(w / 320, h / 240));
}

void SaveWindowPicture(const std::string& path, const std::array<uint8_t, kScreenBytes>& pixels,
                       const std::array<DacEntry, 256>& palette) {
  constexpr int kPictureWidth = 1600;
  constexpr int kPictureHeight = 1200;
  std::vector<uint8_t> picture(size_t{kPictureWidth} * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    const uint8_t* from = pixels.data() + (y / 6) * kScreenWidth;
    uint8_t* to = picture.data() + size_t(y) * kPictureWidth;
    for (int x = 0; x < kPictureWidth; ++x) to[x] = from[x / 5];
  }
  WriteIndexedPng(path, kPictureWidth, kPictureHeight, picture.data(), palette);
}

}  // namespace nordax
