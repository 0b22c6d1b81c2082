/*
 * Checks the credits panel in three stages: the random black and white fill, the blur along the
 * screen's edges, and the panel's acts as a whole. The first two are called directly; the last is
 * stepped through a Rig, so the test can draw on the visible screen before it is captured and then
 * compare the capture with the adapter's memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "control/acquire.h"
#include "credits/credits_panel.h"
#include "credits/panel_blur.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "support/rig.h"

namespace nordax {
namespace {

uint8_t Pixel(const Screen& screen, int x, int y) {
  return screen[y * kScreenWidth + x];
}

TEST(PanelNoiseTest, OnlyBlackAndWhiteOneDrawPerOffset) {
  Stage stage{Rig::TestSettings()};
  (void)AcquireShiftScreen(stage);
  (void)AcquirePanelScreen(stage);
  stage.backScreen.fill(7);
  FillPanelNoise(stage);

  const Screen& panel = PanelScreen(stage);
  const auto white = std::count(panel.begin(), panel.end(), uint8_t{255});
  EXPECT_EQ(std::count(panel.begin(), panel.end(), uint8_t{0}) + white, kScreenBytes);
  // The bounds allow about eight standard deviations: 64000 even draws average 32000 whites, with
  // a deviation near 126.
  EXPECT_GT(white, 31000);
  EXPECT_LT(white, 33000);
  EXPECT_TRUE(std::all_of(stage.backScreen.begin(), stage.backScreen.end(),
                          [](uint8_t v) { return v == 0; }));
  const Screen& shift = ShiftScreen(stage);
  EXPECT_TRUE(std::all_of(shift.begin(), shift.end(), [](uint8_t v) { return v == 0; }));

  // A fresh generator starts at the stage's seed, so equal seeds after 64000 steps mean one draw
  // per pixel and no others.
  RandomGenerator expected;
  for (int i = 0; i < kScreenBytes; ++i) expected.Step();
  EXPECT_EQ(stage.random.seed, expected.seed);
}

TEST(BlurPanelBorderTest, SingleWhiteCornerSpreadsInVisitingOrder) {
  Screen panel{};
  panel[0] = 255;
  BlurPanelBorder(panel);

  // A pixel becomes a fifth of itself plus its four neighbours, rounded down, with earlier results
  // already in place: 255 / 5 = 51, 51 / 5 = 10, 10 / 5 = 2. Opposite edges are neighbours. (319,
  // 199) gets 2, not 4, because one of its two lit neighbours was still 0 when it was visited.
  const std::map<std::pair<int, int>, uint8_t> expected = {
      {{0, 0}, 51},   {{1, 0}, 10},  {{2, 0}, 2},   {{318, 0}, 2},   {{319, 0}, 10},
      {{0, 1}, 10},   {{319, 1}, 4}, {{0, 2}, 2},   {{319, 2}, 1},   {{0, 198}, 2},
      {{0, 199}, 10}, {{1, 199}, 4}, {{2, 199}, 1}, {{319, 199}, 2},
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto it = expected.find({x, y});
      EXPECT_EQ(Pixel(panel, x, y), it == expected.end() ? 0 : it->second) << x << "," << y;
    }
  }
}

TEST(BlurPanelBorderTest, SumsFiveWhitesWithoutWrapping) {
  Screen panel;
  // The sum 1275 divides back to 255; cut to a byte it would be 251 and give 50.
  panel.fill(255);  // 5 x 255 does not fit in a byte
  BlurPanelBorder(panel);
  EXPECT_TRUE(std::all_of(panel.begin(), panel.end(), [](uint8_t v) { return v == 255; }));
}

// Stands in for the credits text: draws straight onto the visible screen
// after the panel is shown (the step that ends at its copy), away from where
// the real text goes.
void DrawTextStandIn(Stage& stage) {
  auto& vga = stage.adapter.vga;
  vga[32 * kScreenWidth + 130] = 1;  // on the plate, below the group's name
  for (int x = 90; x < 230; ++x) vga[180 * kScreenWidth + x] = 254;
  vga[63999] = 254;
}

TEST(CreditsPanelActTest, CapturesTheVisibleScreenAndHolds) {
  Rig rig;
  Stage& stage = rig.stage();
  rig.Play(AfterWork(SelectGraphicsMode, CreditsPanelActs()));
  bool drawn = false;
  while (rig.Step()) {
    // The count stays at 2 to the end, so the flag limits the drawing to the first step that
    // reaches it.
    if (!drawn && rig.machine().counts.copies == 2) {
      DrawTextStandIn(stage);
      drawn = true;
    }
  }

  EXPECT_EQ(GetDacEntry(stage, 255), (DacEntry{63, 63, 63}));
  EXPECT_EQ(GetDacEntry(stage, 254), (DacEntry{63, 31, 0}));
  const Screen& panel = PanelScreen(stage);
  EXPECT_TRUE(std::equal(panel.begin(), panel.end(), stage.adapter.vga.begin()));
  // Equality alone would also hold if both screens lacked the drawing; these pixels show that the
  // capture came after it.
  EXPECT_EQ(Pixel(panel, 130, 32), 1);
  EXPECT_EQ(Pixel(panel, 100, 180), 254);
  EXPECT_EQ(panel[63999], 254);
  for (int y = 19; y <= 32; ++y) {
    for (int x = 125; x <= 194; ++x) {
      const uint8_t v = Pixel(panel, x, y);
      EXPECT_TRUE(v == 254 || v == 1) << x << "," << y;  // plate or the name on it
    }
  }
  EXPECT_TRUE(std::all_of(stage.backScreen.begin(), stage.backScreen.end(),
                          [](uint8_t v) { return v == 0; }));
  const Screen& shift = ShiftScreen(stage);
  EXPECT_TRUE(std::all_of(shift.begin(), shift.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(rig.machine().counts.copies, 2u);
  // Nothing is shown during the hold, so every pass lasts one tick.
  EXPECT_GE(rig.machine().now, 5'000'000u);
}

}  // namespace
}  // namespace nordax
