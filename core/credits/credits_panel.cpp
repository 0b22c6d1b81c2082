/*
 * Builds the credits picture in the panel screen and holds it on show. Noise, two rounds of blur
 * and a flat plate are made in memory and copied to the screen, then the text is drawn straight
 * into screen memory. Capture reads the finished screen back into the panel, since the wave acts
 * take their image from there.
 */
#include "credits/credits_panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "control/acquire.h"
#include "control/waits.h"
#include "credits/panel_blur.h"
#include "display/adapter.h"
#include "display/font.h"
#include "kernels/sign_noise.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "numbers/random.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

struct CreditLine {
  std::string_view text;
  int16_t x;
  int16_t y;
  uint8_t colour;
};

constexpr uint8_t kPlateColour = 254;
// The first line's eight cells span x 128 to 191 and its strokes rows 22 to 30, all within the
// plate, so colour 1 shows up against 254.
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
  for (int x = 125; x <= 194; ++x) {
    for (int y = 19; y <= 32; ++y) panel[y * kScreenWidth + x] = kPlateColour;
  }
}

void Capture(Stage& stage) {
  Screen& panel = PanelScreen(stage);
  for (int16_t x = 0; x < kScreenWidth; ++x) {
    for (int16_t y = 0; y < kScreenHeight; ++y)
      panel[y * kScreenWidth + x] = ReadVgaPixel(stage, x, y);
  }
}

}  // namespace

void FillPanelNoise(Stage& stage) {
  // 64000 draws, one per offset in order; the back and shift screens become 0.
  static_assert(kScreenBytes % kSignNoiseBlock == 0);
  // The seed goes in and the advanced one comes back, so later random draws carry on after these.
  stage.random.seed = DrawSignNoise(PanelScreen(stage).data(), kScreenBytes, stage.random.seed,
                                    stage.backScreen.data(), ShiftScreen(stage).data());
}

Task CreditsPanelAct(Stage& stage) {
  BeginAct(stage, kActPanelHold);
  co_await FlipBackScreen(stage);
  ReleaseAllBuffers(stage);
  co_await AcquireShiftScreen(stage);
  co_await AcquirePanelScreen(stage);
  SetGoldPalette(stage);
  SetDacEntry(stage, static_cast<uint8_t>(-1), 63, 63, 63);
  // -2 is register 254, the plate's and most of the text's colour.
  SetDacEntry(stage, static_cast<uint8_t>(-2), 63, 31, 0);
  FillPanelNoise(stage);
  // The border average reads pixels just inside the edge, so the second round picks up what the
  // first interior pass left there.
  for (int round = 0; round < 2; ++round) {
    BlurPanelBorder(PanelScreen(stage));
    BlurPanelInterior(PanelScreen(stage));
  }
  Plate(PanelScreen(stage));
  co_await FlipPanelScreen(stage);
  // The text has to follow the flip, which would otherwise overwrite it.
  for (const CreditLine& line : kCredits) DrawText(stage, line.text, line.x, line.y, line.colour);
  Capture(stage);
  ResetClock(stage);
  do {
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 5));
}

}  // namespace nordax
