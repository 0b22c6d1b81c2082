#pragma once

#include <array>
#include <cstdint>

#include "nordax/core.h"

namespace nordax {

// A register's colour as 0x00RRGGBB, each component widened as the recorded
// pictures have it.
constexpr uint32_t Xrgb(DacEntry c) {
  return static_cast<uint32_t>(Component8(c.red)) << 16 |
         static_cast<uint32_t>(Component8(c.green)) << 8 |
         static_cast<uint32_t>(Component8(c.blue));
}

// The 256 registers as 0xAARRGGBB, to look each pixel up in (`alpha` in
// the top byte: 0 for XRGB, 0xff000000 where an opaque ARGB is wanted).
inline std::array<uint32_t, 256> XrgbColours(const DacEntry* palette, uint32_t alpha = 0) {
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = alpha | Xrgb(palette[i]);
  return colours;
}

}  // namespace nordax
