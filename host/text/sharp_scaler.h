#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// How one axis of the picture is laid over its destination: each destination
// pixel shows source pixel `from`, mixed with the next one by `weight`/256.
// The source is first enlarged by a whole factor that just covers the
// destination and only then scaled smoothly down to it, so the picture stays
// sharp (at a whole multiple every weight is 0) and every source pixel gets
// as many destination pixels as the next.
struct AxisMap {
  std::vector<uint16_t> from;
  std::vector<uint16_t> weight;  // 0 to 255
};
AxisMap SharpAxis(int source, int destination);

// Scales palette indices (320 x 200, or the text mode's 640 x 400) to a
// destination of 32-bit pixels 0xAARRGGBB, in one pass: each source row is
// coloured and widened once, and each destination row is a copy of one of
// those or a mix of two.
class SharpScaler {
 public:
  void Resize(int width, int height, int source_width = kScreenWidth,
              int source_height = kScreenHeight);
  int width() const { return static_cast<int>(x_.from.size()); }
  int height() const { return static_cast<int>(y_.from.size()); }

  // `out` holds height() rows of `pitch` pixels each.
  void Scale(const uint8_t* pixels, const std::array<uint32_t, 256>& colours, uint32_t* out,
             size_t pitch);

 private:
  const uint32_t* Row(int source_row, const uint8_t* pixels,
                      const std::array<uint32_t, 256>& colours);

  AxisMap x_, y_;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  std::vector<uint32_t> rows_;   // the widened source rows, width() each
  std::vector<uint32_t> built_;  // the pass that last built each row
  uint32_t pass_ = 0;
};

// Mixes two 0xAARRGGBB colours, `weight`/256 of the second; opaque.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight);

}  // namespace nordax
