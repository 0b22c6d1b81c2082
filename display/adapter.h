#pragma once

#include <array>
#include <cstdint>

namespace nordax {

struct Show;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;  // 64000
constexpr int kScreenTopBytes = 63360;                      // rows 0 to 197

// A 320 x 200 image of palette indices, pixel (x, y) at offset y * 320 + x.
using Screen = std::array<uint8_t, kScreenBytes>;

struct DacEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const DacEntry&, const DacEntry&) = default;
};

constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kGraphicsMode = 0x13;

// The display adapter as the show sees it: the 64 KiB window of mode 13h
// (offsets 64000 and up are never shown), the 256 palette registers, and the
// selected mode. It starts in text mode.
struct Adapter;

// The registers after a mode set (the usual VGA colours 0 to 15, a grey ramp
// in 16 to 31, black above): register 7 is (42, 42, 42), the text colour.
std::array<DacEntry, 256> DefaultPalette();

struct Adapter {
  std::array<uint8_t, 65536> vga{};
  std::array<DacEntry, 256> dac = DefaultPalette();
  uint8_t mode = kTextMode;
};

void SetVideoMode(Show& show, uint8_t mode);
// Components are passed to the register unchanged; a wider index keeps its
// low 8 bits (-1 is register 255).
void SetDacEntry(Show& show, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
DacEntry GetDacEntry(const Show& show, uint8_t index);

void FlipBackScreen(Show& show);
void FlipBackScreenTop(Show& show);  // rows 198 and 199 keep what they showed
void FlipPanelScreen(Show& show);
void FlipPanelScreenTop(Show& show);

uint8_t ReadVgaPixel(const Show& show, int16_t x, int16_t y);

}  // namespace nordax
