#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/desktop/screen_image.h"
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

// What a window shows as an indexed PNG, each pixel 5 wide and 6 tall: the
// 4:3 shape in whole pixels (1600 x 1200 in mode 13h, 3200 x 2400 in text
// mode), into a new file: false when `path` is taken. Throws HostError.
bool SaveWindowPicture(const std::string& path, const ScreenImage& image);

}  // namespace nordax
