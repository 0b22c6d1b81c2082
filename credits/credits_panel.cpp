/*
 * Builds the picture the later credit acts distort: noise in the panel screen, smoothed twice,
 * stamped with a plate and copied to the display. The text is directed at the display after that
 * copy, so the display is then read back into the panel screen, which keeps both in step.
 */
#include "credits/credits_panel.h"

#include <array>
#include <string_view>

#include "credits/panel_blur.h"
#include "display/font.h"
#include "palette/ramps.h"
#include "show/abort.h"
#include "show/acts.h"
#include "show/clock.h"
#include "show/show.h"

namespace nordax {
namespace {

struct CreditLine {
  std::string_view text;
  int16_t x;
  int16_t y;
  uint8_t colour;
};

constexpr uint8_t kPlateColour = 254;
constexpr std::array<CreditLine, 8> kCredits = {{
    {"U:NORDAX", 128, 30, 1},
    {"CODE :", 100, 60, kPlateColour},
    {"TANDREL", 160, 60, kPlateColour},
    {"MUSIK", 90, 90, kPlateColour},
    {":", 140, 90, kPlateColour},
    {"MOSSGRIN", 165, 90, kPlateColour},
    {"SUPERGREETING TO :", 90, 120, kPlateColour},
    {"KOBOLT FJUN : ZUPP", 90, 150, kPlateColour},
}};

void Plate(Screen& panel) {
  // Both bounds are inclusive, so the plate is 70 by 14 pixels.
  for (int x = 125; x <= 194; ++x) {
    for (int y = 19; y <= 32; ++y) panel[y * kScreenWidth + x] = kPlateColour;
  }
}

void Capture(Show& show) {
  Screen& panel = PanelScreen(show);
  for (int16_t x = 0; x < kScreenWidth; ++x) {
    for (int16_t y = 0; y < kScreenHeight; ++y)
      panel[y * kScreenWidth + x] = ReadVgaPixel(show, x, y);
  }
}

}  // namespace

void FillPanelNoise(Show& show) {
  Screen& panel = PanelScreen(show);
  Screen& shift = ShiftScreen(show);
  for (int i = 0; i < kScreenBytes; ++i) {
    show.backScreen[i] = 0;
    panel[i] = 0;
    shift[i] = 0;
    // A draw of 1 becomes -1, which the cast stores as 255; a draw of 0 stays 0.
    panel[i] = static_cast<uint8_t>(0 - show.random.Random(2));
  }
}

void CreditsPanelAct(Show& show) {
  BeginAct(show, kActPanelHold);
  FlipBackScreen(show);
  ReleaseAllBuffers(show);
  AcquireShiftScreen(show);
  AcquirePanelScreen(show);
  SetGoldPalette(show);
  // These two entries follow the gold palette so that they stand whatever it wrote there; -2 is
  // register 254, the plate's colour.
  SetDacEntry(show, static_cast<uint8_t>(-1), 63, 63, 63);
  SetDacEntry(show, static_cast<uint8_t>(-2), 63, 31, 0);
  FillPanelNoise(show);
  for (int round = 0; round < 2; ++round) {
    BlurPanelBorder(PanelScreen(show));
    BlurPanelInterior(PanelScreen(show));
  }
  Plate(PanelScreen(show));
  FlipPanelScreen(show);
  for (const CreditLine& line : kCredits) DrawText(show, line.text, line.x, line.y, line.colour);
  Capture(show);
  ResetClock(show);
  // No frame is copied here, so the key test paces the wait.
  do {
    KeyTest(show);
  } while (!ClockPassed(show, 5));
}

}  // namespace nordax
