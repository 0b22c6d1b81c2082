#include "display/adapter.h"

#include <algorithm>

#include "machine/stage.h"

namespace nordax {

void SetVideoMode(Stage& stage, uint8_t mode) {
  Adapter& a = stage.adapter;
  a.mode = mode;
  a.vga.fill(0);
  a.dac = DefaultPalette();
  ++a.screenVersion;
  ++a.paletteVersion;
  stage.host.VideoModeSelected(mode);
}

void SetDacEntry(Stage& stage, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  stage.adapter.dac[index] = {red, green, blue};
  ++stage.adapter.paletteVersion;
  stage.host.PaletteWritten(index);
}

DacEntry GetDacEntry(const Stage& stage, uint8_t index) {
  return stage.adapter.dac[index];
}

namespace {

void CopyToVga(Stage& stage, const Screen& from, int bytes) {
  std::copy_n(from.begin(), bytes, stage.adapter.vga.begin());
  ++stage.adapter.screenVersion;
  stage.host.ScreenCopied();
}

}  // namespace

void FlipBackScreen(Stage& s) {
  CopyToVga(s, s.backScreen, kScreenBytes);
}
void FlipBackScreenTop(Stage& s) {
  CopyToVga(s, s.backScreen, kScreenTopBytes);
}
void FlipPanelScreen(Stage& s) {
  CopyToVga(s, PanelScreen(s), kScreenBytes);
}
void FlipPanelScreenTop(Stage& s) {
  CopyToVga(s, PanelScreen(s), kScreenTopBytes);
}

uint8_t ReadVgaPixel(const Stage& stage, int16_t x, int16_t y) {
  const auto offset =
      static_cast<uint16_t>(static_cast<uint16_t>(y) * 320u + static_cast<uint16_t>(x));
  return stage.adapter.vga[offset];
}

}  // namespace nordax
