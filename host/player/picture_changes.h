#pragma once

#include <array>
#include <cstdint>

#include "nordax/core.h"

namespace nordax {

// Whether a picture shows another than the one seen before, from the
// adapter's two write counts: a picture with the same counts shows the same.
class PictureChanges {
 public:
  // True for the first picture and for one whose counts moved since the last.
  bool Changed(const Picture& picture) {
    const bool changed =
        !seen_ || picture.pixelsVersion != pixels_ || picture.paletteVersion != palette_;
    seen_ = true;
    pixels_ = picture.pixelsVersion;
    palette_ = picture.paletteVersion;
    return changed;
  }
  // The next picture counts as changed, whatever its counts.
  void Forget() { seen_ = false; }

 private:
  bool seen_ = false;
  uint64_t pixels_ = 0;
  uint64_t palette_ = 0;
};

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
