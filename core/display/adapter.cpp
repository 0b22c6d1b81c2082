/*
 * Applies mode, palette and screen memory changes to the adapter, raising a version number with
 * each. The flips share one copy routine, which normally moves time on to the next tick before it
 * returns a Wait. Mode changes, and recolouring register 7 in text mode, are also queued as
 * console events.
 */
#include "display/adapter.h"

#include <algorithm>

#include "machine/stage.h"

namespace nordax {

void SetVideoMode(Stage& stage, uint8_t mode) {
  Adapter& a = stage.adapter;
  a.mode = mode;
  a.vga.fill(0);
  a.dac = DefaultPalette();
  ++a.pixelsVersion;
  ++a.paletteVersion;
  stage.machine.textLines.clear();
  stage.machine.typedLine.clear();
  // The event takes its colour from entry 7, so the palette must be reset before this line.
  ConsoleEvent e{ConsoleEvent::Kind::kModeSet, {}, a.dac[7]};
  e.graphics = mode == kGraphicsMode;
  stage.machine.console.push_back(std::move(e));
}

void SetDacEntry(Stage& stage, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  stage.adapter.dac[index] = {red, green, blue};
  ++stage.adapter.paletteVersion;
  ++stage.machine.counts.paletteWrites;
  // In text mode register 7 is the colour of the console's text.
  if (index == 7 && stage.adapter.mode == kTextMode) {
    stage.machine.console.push_back({ConsoleEvent::Kind::kRecolour, {}, stage.adapter.dac[7]});
  }
}

DacEntry GetDacEntry(const Stage& stage, uint8_t index) {
  return stage.adapter.dac[index];
}

namespace {

Wait CopyToVga(Stage& stage, const Screen& from, int bytes) {
  Machine& m = stage.machine;
  // A stopping machine gets a false Wait, with the screen, version and counts untouched.
  if (m.Stopping()) return {false};
  std::copy_n(from.begin(), bytes, stage.adapter.vga.begin());
  ++stage.adapter.pixelsVersion;
  ++m.counts.copies;
  // While closing or uncapped, the copy leaves the time alone.
  if (!m.closing && !m.uncapped) m.MoveTo(m.NextTick());
  m.shownSinceKeyTest = true;
  return AfterTimeMoved(m);
}

}  // namespace

Wait FlipBackScreen(Stage& s) {
  return CopyToVga(s, s.backScreen, kScreenBytes);
}
Wait FlipBackScreenTop(Stage& s) {
  return CopyToVga(s, s.backScreen, kScreenTopBytes);
}
Wait FlipPanelScreen(Stage& s) {
  return CopyToVga(s, PanelScreen(s), kScreenBytes);
}
Wait FlipPanelScreenTop(Stage& s) {
  return CopyToVga(s, PanelScreen(s), kScreenTopBytes);
}

uint8_t ReadVgaPixel(const Stage& stage, int16_t x, int16_t y) {
  // Negative coordinates wrap: x = -1, y = 1 gives 320 + 65535, which becomes offset 319.
  const auto offset =
      static_cast<uint16_t>(static_cast<uint16_t>(y) * 320u + static_cast<uint16_t>(x));
  return stage.adapter.vga[offset];
}

}  // namespace nordax
