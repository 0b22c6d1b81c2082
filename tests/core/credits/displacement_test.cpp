/*
 * Checks the two displacement passes against pixels worked out by hand. Each pass first shifts
 * rows sideways and then columns up or down, by a rounded sine or cosine of a running angle.
 * WarpPanel goes from the panel through the shift screen to the back screen and fills places
 * without a source with colour 1. RippleBackScreen changes the back screen itself, leaves its row
 * pass in the panel screen and wraps around at the edges. The fixtures acquire both buffers before
 * a pass runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "control/acquire.h"
#include "credits/displacement.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "support/rig.h"

namespace nordax {
namespace {

// There is no bounds check, so x must be 0 to 319 and y 0 to 199.
uint8_t Pixel(const Screen& screen, int x, int y) {
  return screen[y * kScreenWidth + x];
}

bool RowsEqual(const Screen& a, int row_a, const Screen& b, int row_b) {
  return std::equal(a.begin() + row_a * kScreenWidth, a.begin() + (row_a + 1) * kScreenWidth,
                    b.begin() + row_b * kScreenWidth);
}

// A panel with no pixel of colour 1, so that colour 1 in a result can only
// come from the edge rule.
class WarpPanelTest : public ::testing::Test {
 protected:
  WarpPanelTest() {
    (void)AcquireShiftScreen(stage);
    (void)AcquirePanelScreen(stage);
    Screen& panel = PanelScreen(stage);
    // The values run from 2 to 252. Neighbours differ, for example 247 at i = 35 and 3 at i = 36,
    // so a shift that is off by one pixel shows.
    for (int i = 0; i < kScreenBytes; ++i) panel[i] = static_cast<uint8_t>(2 + (i * 7) % 251);
    original = panel;
  }
  Stage stage{Rig::TestSettings()};
  Screen original;
};

TEST_F(WarpPanelTest, AmplitudeZeroCopiesRowsAndBlanksTheLast) {
  WarpPanel(stage, 1, 0, 0);
  EXPECT_EQ(PanelScreen(stage), original);
  for (int y = 0; y < kScreenHeight - 1; ++y)
    EXPECT_TRUE(RowsEqual(stage.backScreen, y, original, y)) << y;
  // Even without a shift the column pass takes no pixel from row 199, so that row has no source
  // and gets the edge colour.
  for (int x = 0; x < kScreenWidth; ++x) EXPECT_EQ(Pixel(stage.backScreen, x, 199), 1) << x;
}

// The angle grows before a row uses it, so row r has angle + (r + 1) x step, modulo 65536. Row 44
// at step 2 therefore has 90, like row 89 at step 1.
TEST_F(WarpPanelTest, RowShiftsFollowTheRunningAngle) {
  const struct {
    uint8_t step;
    uint16_t angle;
    int row;
    int s;  // 50 x Sin(a / 57.3) rounded, a being the row's running angle
  } cases[] = {
      {1, 0, 89, 50},     // a = 90: 49.9999997
      {1, 180, 89, -50},  // a = 270
      {2, 0, 44, 50},     // a grows by the step: 90 again
      {1, 65535, 0, 0},   // a wraps to 0
  };
  for (const auto& c : cases) {
    WarpPanel(stage, c.step, 50, c.angle);
    const Screen& shift = ShiftScreen(stage);
    for (int x = 0; x < kScreenWidth; ++x) {
      // The shift is added to the source column: with s = 50, pixel 0 comes from column 50, and
      // columns 270 to 319 have no source.
      const int from = x + c.s;
      const uint8_t want = from >= 0 && from < kScreenWidth ? Pixel(original, from, c.row) : 1;
      ASSERT_EQ(Pixel(shift, x, c.row), want) << "angle " << c.angle << " x " << x;
    }
  }
}

TEST_F(WarpPanelTest, ColumnShiftsSeeRowsUpTo198Only) {
  // The column pass carries the angle on from the row pass: 200 rows bring it to 200, so column 0
  // starts at 201.
  WarpPanel(stage, 1, 50, 0);
  const Screen& shift = ShiftScreen(stage);
  // Column 0: a = 201, 50 x Cos = -46.68, t = -47. Column 159: a = 360, t = 50.
  for (const auto& [x, t] : {std::pair{0, -47}, std::pair{159, 50}}) {
    for (int y = 0; y < kScreenHeight; ++y) {
      const int from = y + t;
      // The source is the row pass's result, not the panel, so this loop checks the column pass by
      // itself.
      const uint8_t want = from >= 0 && from <= 198 ? Pixel(shift, x, from) : 1;
      ASSERT_EQ(Pixel(stage.backScreen, x, y), want) << "x " << x << " y " << y;
    }
  }
  // With t = -47, row 46 would need row -1, while row 47 is the first with a source, row 0.
  EXPECT_EQ(Pixel(stage.backScreen, 0, 46), 1);
  EXPECT_EQ(Pixel(stage.backScreen, 0, 47), Pixel(shift, 0, 0));
  EXPECT_EQ(PanelScreen(stage), original);
}

class RippleTest : public ::testing::Test {
 protected:
  RippleTest() {
    (void)AcquireShiftScreen(stage);
    (void)AcquirePanelScreen(stage);
    for (int i = 0; i < kScreenBytes; ++i) {
      // Colours are cut to 8 bits; neighbouring columns still differ by 3 and neighbouring rows by
      // 7, modulo 256.
      stage.backScreen[i] = static_cast<uint8_t>((i % kScreenWidth) * 3 + (i / kScreenWidth) * 7);
    }
    original = stage.backScreen;
  }
  Stage stage{Rig::TestSettings()};
  Screen original;
};

TEST_F(RippleTest, AmplitudeZeroRepeatsRowZeroInRow199) {
  RippleBackScreen(stage, 1, 0, 0);
  for (int y = 0; y < kScreenHeight - 1; ++y)
    EXPECT_TRUE(RowsEqual(stage.backScreen, y, original, y)) << y;
  EXPECT_TRUE(RowsEqual(stage.backScreen, 199, original, 0));
}

TEST_F(RippleTest, RowsAndColumnsWrapAround) {
  // Angle 0, amplitude 2: row 89 (a = 90) has s = 2, column 159 (a = 360) t = 2.
  RippleBackScreen(stage, 1, 2, 0);
  // This is a reference, so after the second call below it shows that call's row pass.
  const Screen& rows = PanelScreen(stage);  // the row pass's result
  EXPECT_EQ(Pixel(rows, 318, 89), Pixel(original, 0, 89));
  EXPECT_EQ(Pixel(rows, 319, 89), Pixel(original, 1, 89));
  EXPECT_EQ(Pixel(rows, 0, 89), Pixel(original, 2, 89));
  EXPECT_EQ(Pixel(stage.backScreen, 159, 0), Pixel(rows, 159, 2));
  EXPECT_EQ(Pixel(stage.backScreen, 159, 196), Pixel(rows, 159, 198));
  // Rows wrap after 199, not 200: 197 + 2 gives row 0 and 199 + 2 gives row 2. Columns wrap after
  // the full 320.
  EXPECT_EQ(Pixel(stage.backScreen, 159, 197), Pixel(rows, 159, 0));
  EXPECT_EQ(Pixel(stage.backScreen, 159, 198), Pixel(rows, 159, 1));
  EXPECT_EQ(Pixel(stage.backScreen, 159, 199), Pixel(rows, 159, 2));

  // Angle 180: row 89 (a = 270) has s = -2.
  stage.backScreen = original;
  // The pass reads what it overwrites, so without the restored screen this call would ripple the
  // first call's result.
  RippleBackScreen(stage, 1, 2, 180);
  EXPECT_EQ(Pixel(rows, 0, 89), Pixel(original, 318, 89));
  EXPECT_EQ(Pixel(rows, 1, 89), Pixel(original, 319, 89));
  EXPECT_EQ(Pixel(rows, 2, 89), Pixel(original, 0, 89));
}

TEST_F(RippleTest, AmplitudeOf199OrMoreIsRejected) {
  // A copy, not a reference, so that it can show that a rejected call wrote nothing to the panel
  // screen.
  const Screen scratch = PanelScreen(stage);
  for (const uint8_t amplitude : {uint8_t{199}, uint8_t{255}}) {
    RippleBackScreen(stage, 1, amplitude, 0);
    EXPECT_EQ(stage.backScreen, original) << int{amplitude};
    EXPECT_EQ(PanelScreen(stage), scratch) << int{amplitude};
  }
  // The largest allowed one still stays inside the screens and keeps row 199
  // on row 0's source.
  RippleBackScreen(stage, 1, 198, 0);
  EXPECT_NE(stage.backScreen, original);
  EXPECT_TRUE(RowsEqual(stage.backScreen, 199, stage.backScreen, 0));
}

}  // namespace
}  // namespace nordax
