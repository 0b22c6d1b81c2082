#pragma once

#include <cstdint>

namespace nordax {

struct Show;

// The two ends of the bouncing line and whether each coordinate is growing.
struct BouncingLine {
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t x1Growing = 1, y1Growing = 1, x2Growing = 0, y2Growing = 0;
};

// Acts 9 to 13: the fire, the fountain, the burn-down, the bouncing line and
// the closing flare.
void PlayFireActs(Show& show);

}  // namespace nordax
