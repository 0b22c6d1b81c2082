#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "nordax/core.h"

namespace nordax {

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Where the 4:3 picture goes inside a drawable area of w x h: as large as
// fits, centred, the rest black.
Box Letterbox(int w, int h);

// The largest --scale that fits an area of w x h: 320 * N by 240 * N.
int FittingScale(int w, int h);

// The picture in a window as an indexed PNG of 1600 x 1200 (each pixel 5
// wide and 6 tall: the 4:3 shape in whole pixels). Throws HostError.
void SaveWindowPicture(const std::string& path, const std::array<uint8_t, kScreenBytes>& pixels,
                       const std::array<DacEntry, 256>& palette);

}  // namespace nordax
