/*
 * Makes the credits picture and holds it on display. The set-up steps run in order: the buffers
 * are acquired, the panel screen is filled and blurred, the display flips to it, and the text is
 * drawn and read back. The panel screen thus ends up holding picture and text together, which
 * WarpPanel can later take as its source.
 */
#include "credits/credits_panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "credits/panel_blur.h"
#include "display/adapter.h"
#include "display/font.h"
#include "kernels/sign_noise.h"
#include "machine/act_parts.h"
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

// Equals static_cast<uint8_t>(-2), the entry MakePanel sets to 63, 31, 0; change both together.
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

// Both bounds are inclusive: 70 columns by 14 rows, behind the first credit line.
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
  // Storing the returned seed lets later draws carry on the same sequence.
  stage.random.seed = DrawSignNoise(PanelScreen(stage).data(), kScreenBytes, stage.random.seed,
                                    stage.backScreen.data(), ShiftScreen(stage).data());
}

namespace {

// The panel: noise of black and white, blurred twice, the plate, then shown
// and the credits written over it.
void MakePanel(Stage& s) {
  // The whole palette goes first, so that entries 255 and 254 keep the colours set next.
  SetGoldPalette(s);
  SetDacEntry(s, static_cast<uint8_t>(-1), 63, 63, 63);
  SetDacEntry(s, static_cast<uint8_t>(-2), 63, 31, 0);
  FillPanelNoise(s);
  for (int round = 0; round < 2; ++round) {
    BlurPanelBorder(PanelScreen(s));
    BlurPanelInterior(PanelScreen(s));
  }
  // Drawn after the blur, so its edges stay sharp.
  Plate(PanelScreen(s));
}
void WriteCredits(Stage& s) {
  for (const CreditLine& line : kCredits) DrawText(s, line.text, line.x, line.y, line.colour);
  Capture(s);
}
// Nothing is drawn and nothing waits in a pass.
constexpr Step kPanelSetUp[] = {
    FlipTo(Flip::kBack),
    Work(ReleaseAllBuffers),
    Acquire(Buffer::kShiftScreen),
    Acquire(Buffer::kPanelScreen),
    Work(MakePanel),
    FlipTo(Flip::kPanel),
    Work(WriteCredits),
    Work(ResetClock),
};
constexpr Step kPanelPass[] = {kKeyTest};
// ResetClock ends the set-up, so building the panel takes nothing from the 5 seconds.
constexpr ActScript kPanel[] = {{kActPanelHold, kPanelSetUp, kPanelPass, SecondsPassed<5>}};

}  // namespace

std::span<const ActScript> CreditsPanelActs() {
  return kPanel;
}

}  // namespace nordax
