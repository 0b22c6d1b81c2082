/*
 * Keeps the adapter's window, palette and mode in the show, and tells the host after each change,
 * when the new state can already be read. Selecting a mode wipes both picture and palette, so a
 * palette has to be set after it.
 */
#include "display/adapter.h"

#include <algorithm>

#include "show/show.h"
#include "show/work_buffers.h"

namespace nordax {

std::array<DacEntry, 256> DefaultPalette() {
  std::array<DacEntry, 256> dac{};
  static constexpr std::array<DacEntry, 16> kSixteen = {{
      {0, 0, 0},
      {0, 0, 42},
      {0, 42, 0},
      {0, 42, 42},
      {42, 0, 0},
      {42, 0, 42},
      {42, 21, 0},
      {42, 42, 42},
      {21, 21, 21},
      {21, 21, 63},
      {21, 63, 21},
      {21, 63, 63},
      {63, 21, 21},
      {63, 21, 63},
      {63, 63, 21},
      {63, 63, 63},
  }};
  static constexpr std::array<uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                                     28, 32, 36, 40, 45, 50, 56, 63};
  std::copy(kSixteen.begin(), kSixteen.end(), dac.begin());
  // Register 16 + i takes grey i: kGreys[3] is 11, so register 19 is (11, 11, 11). Registers from
  // 32 up keep the zeros of the initialiser.
  for (size_t i = 0; i < kGreys.size(); ++i) dac[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  return dac;
}

void SetVideoMode(Show& show, uint8_t mode) {
  Adapter& a = show.adapter;
  a.mode = mode;
  a.vga.fill(0);
  a.dac = DefaultPalette();
  show.host.VideoModeSelected(mode);
}

void SetDacEntry(Show& show, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  show.adapter.dac[index] = {red, green, blue};
  show.host.PaletteWritten(index);
}

DacEntry GetDacEntry(const Show& show, uint8_t index) {
  return show.adapter.dac[index];
}

namespace {

void CopyToVga(Show& show, const Screen& from, int bytes) {
  // Bytes past the count are left alone, which is how the Top copies (198 * 320 = 63360) spare the
  // last two rows.
  std::copy_n(from.begin(), bytes, show.adapter.vga.begin());
  show.host.ScreenCopied();
}

}  // namespace

void FlipBackScreen(Show& s) {
  CopyToVga(s, s.backScreen, kScreenBytes);
}
void FlipBackScreenTop(Show& s) {
  CopyToVga(s, s.backScreen, kScreenTopBytes);
}
void FlipPanelScreen(Show& s) {
  CopyToVga(s, PanelScreen(s), kScreenBytes);
}
void FlipPanelScreenTop(Show& s) {
  CopyToVga(s, PanelScreen(s), kScreenTopBytes);
}

uint8_t ReadVgaPixel(const Show& show, int16_t x, int16_t y) {
  // The offset wraps at 64 KiB, so no coordinate can index outside the window: (-1, 0) reads
  // 65535, and (0, 205) gives 65600, which wraps to 64.
  const auto offset =
      static_cast<uint16_t>(static_cast<uint16_t>(y) * 320u + static_cast<uint16_t>(x));
  return show.adapter.vga[offset];
}

}  // namespace nordax
