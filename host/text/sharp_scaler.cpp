/*
 * Scales a palette-indexed picture to 32-bit pixels, blending neighbours only where a destination
 * pixel straddles two source pixels. Resize lays out both axes with SharpAxis and sizes the row
 * cache, so it has to run before Scale. Scale walks the destination rows and takes the one or two
 * source rows each needs from Row, which builds a source row at most once a pass.
 */
#include "host/text/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "nordax/core.h"

namespace nordax {

AxisMap SharpAxis(int source, int destination) {
  AxisMap map;
  if (source <= 0 || destination <= 0) return map;
  const int factor = std::max(1, (destination + source - 1) / source);
  const int enlarged = source * factor;
  map.from.resize(static_cast<size_t>(destination));
  map.weight.resize(static_cast<size_t>(destination));
  for (int d = 0; d < destination; ++d) {
    // The centre of destination pixel d in the enlarged picture, as a linear
    // filter samples it.
    const double u = (d + 0.5) * enlarged / destination - 0.5;
    const int i0 = std::clamp(static_cast<int>(std::floor(u)), 0, enlarged - 1);
    const int i1 = std::min(i0 + 1, enlarged - 1);
    // From 400 to 1000 pixels the factor is 3 and the enlarged size 1200: d = 2 gives u = 2.5,
    // between enlarged pixels 2 and 3, so source pixels 0 and 1 mix by 128.
    const int a = i0 / factor;
    const int b = i1 / factor;
    map.from[static_cast<size_t>(d)] = static_cast<uint16_t>(a);
    const double t = std::clamp(u - i0, 0.0, 1.0);
    // A weight above 0 implies b == a + 1, so `from` + 1 may be read only then; at the last source
    // pixel it would lie past the end.
    const auto w = a == b ? 0 : static_cast<int>(std::lround(t * 256));
    map.weight[static_cast<size_t>(d)] = static_cast<uint16_t>(std::min(w, 255));
  }
  return map;
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  // Red and blue share one multiply: with `weight` at most 256, blue's sum stays below bit 16 and
  // red's within 32 bits.
  const uint32_t rb = (((a & 0xff00ffu) * keep + (b & 0xff00ffu) * weight) >> 8) & 0xff00ffu;
  const uint32_t g = (((a & 0x00ff00u) * keep + (b & 0x00ff00u) * weight) >> 8) & 0x00ff00u;
  return 0xff000000u | rb | g;
}

void SharpScaler::Resize(int width, int height, int source_width, int source_height) {
  if (width == this->width() && height == this->height() && source_width == sourceWidth_ &&
      source_height == sourceHeight_) {
    return;
  }
  sourceWidth_ = source_width;
  sourceHeight_ = source_height;
  x_ = SharpAxis(source_width, width);
  y_ = SharpAxis(source_height, height);
  rows_.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(source_height), 0);
  built_.assign(static_cast<size_t>(source_height), 0);
  // Pass 0 equals the fresh marks in built_, so Scale has to step pass_ before it calls Row.
  pass_ = 0;
}

const uint32_t* SharpScaler::Row(int source_row, const uint8_t* pixels,
                                 const std::array<uint32_t, 256>& colours) {
  uint32_t* row = rows_.data() + static_cast<size_t>(source_row) * x_.from.size();
  if (built_[static_cast<size_t>(source_row)] == pass_) return row;
  built_[static_cast<size_t>(source_row)] = pass_;
  const uint8_t* in = pixels + static_cast<size_t>(source_row) * static_cast<size_t>(sourceWidth_);
  for (size_t x = 0; x < x_.from.size(); ++x) {
    const uint32_t c = colours[in[x_.from[x]]];
    row[x] = x_.weight[x] == 0 ? c : Mix(c, colours[in[x_.from[x] + 1]], x_.weight[x]);
  }
  return row;
}

void SharpScaler::Scale(const uint8_t* pixels, const std::array<uint32_t, 256>& colours,
                        uint32_t* out, size_t pitch) {
  if (++pass_ == 0) {  // the counter wrapped: no row counts as built
    std::fill(built_.begin(), built_.end(), 0);
    pass_ = 1;
  }
  const size_t w = x_.from.size();
  for (size_t y = 0; y < y_.from.size(); ++y) {
    uint32_t* to = out + y * pitch;
    const int from = y_.from[y];
    const uint32_t* a = Row(from, pixels, colours);
    if (y_.weight[y] == 0) {
      std::memcpy(to, a, w * sizeof(uint32_t));
      continue;
    }
    const uint32_t* b = Row(from + 1, pixels, colours);
    for (size_t x = 0; x < w; ++x) to[x] = Mix(a[x], b[x], y_.weight[y]);
  }
}

}  // namespace nordax
