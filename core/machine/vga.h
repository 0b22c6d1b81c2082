#pragma once

#include <array>
#include <cstdint>

#include "nordax/core.h"

namespace nordax {

constexpr int kScreenTopBytes = 63360;  // rows 0 to 197

// A 320 x 200 image of palette indices, pixel (x, y) at offset y * 320 + x.
using Screen = std::array<uint8_t, kScreenBytes>;

constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kGraphicsMode = 0x13;

// The registers after a mode set (the usual VGA colours 0 to 15, a grey ramp
// in 16 to 31, black above): register 7 is (42, 42, 42), the text colour.
std::array<DacEntry, 256> DefaultPalette();

// The display adapter's state: the 64 KiB window of mode 13h (offsets 64000
// and up are never shown), the 256 palette registers, and the selected mode.
// It starts in text mode. What changes it is in display/adapter.h.
//
// Every write to screen memory moves pixelsVersion on, every write to a
// palette register paletteVersion (a mode set both): an output that keeps the
// versions it last saw knows, without looking, that a frame shows the same
// picture as the one before and can reuse what it made of it.
struct Adapter {
  std::array<uint8_t, 65536> vga{};
  std::array<DacEntry, 256> dac = DefaultPalette();
  uint8_t mode = kTextMode;
  uint64_t pixelsVersion = 0;
  uint64_t paletteVersion = 0;
};

}  // namespace nordax
