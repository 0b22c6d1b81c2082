#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "nordax/core.h"

namespace nordax {

class TextScreen;

// What the monitor shows: in mode 13h the 320 x 200 palette indices and the
// palette; in text mode the 640 x 400 pixels of the 80 x 25 cells, 0 where
// no ink is and 7 where it is, with register 7's colour. Either fills the
// 4:3 screen, each pixel the shape the monitor gave it.
struct ScreenImage {
  static constexpr uint8_t kInk = 7;

  int width = kScreenWidth;
  int height = kScreenHeight;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenBytes);
  std::array<DacEntry, 256> palette{};

  void Take(const Picture& picture);
  void Take(const TextScreen& text);
};

}  // namespace nordax
