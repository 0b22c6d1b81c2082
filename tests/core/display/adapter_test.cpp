/*
 * Checks palette registers, mode changes, screen copies and pixel reads by calling the display
 * functions on a new Stage and looking straight into its adapter. The visible 320 by 200 picture
 * is the first 64000 bytes of a window that runs on to offset 65535, so some tests look past the
 * picture too. The last test ties each operation to the version counters it must move.
 */
#include <gtest/gtest.h>

#include <functional>

#include "control/acquire.h"
#include "display/adapter.h"
#include "display/font.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

TEST(AdapterTest, RegistersKeepWhatWasWrittenAndTakeTheLowByteOfTheIndex) {
  Stage stage{Rig::TestSettings()};
  SetDacEntry(stage, static_cast<uint8_t>(-1), 1, 2, 63);
  EXPECT_EQ(GetDacEntry(stage, 255), (DacEntry{1, 2, 63}));
  SetDacEntry(stage, 7, 70, 0, 255);  // components pass unchanged
  EXPECT_EQ(GetDacEntry(stage, 7), (DacEntry{70, 0, 255}));
}

TEST(AdapterTest, GraphicsModeClearsTheWholeWindow) {
  Stage stage{Rig::TestSettings()};
  stage.adapter.vga.fill(9);
  SetVideoMode(stage, kGraphicsMode);
  for (uint8_t b : stage.adapter.vga) ASSERT_EQ(b, 0);
  // The mode change loads a palette as well; nothing here has set register 7.
  EXPECT_EQ(GetDacEntry(stage, 7), (DacEntry{42, 42, 42}));
}

TEST(AdapterTest, TopFlipsLeaveTheLastTwoRows) {
  Stage stage{Rig::TestSettings()};
  SetVideoMode(stage, kGraphicsMode);
  stage.backScreen.fill(5);
  (void)FlipBackScreen(stage);
  stage.backScreen.fill(6);
  (void)FlipBackScreenTop(stage);
  // A top flip copies 198 rows, 198 x 320 = 63360 bytes, so 63359 is the last byte it changes and
  // the two rows below keep the 5 of the full flip.
  EXPECT_EQ(stage.adapter.vga[63359], 6);
  for (int i = 63360; i < 64000; ++i) ASSERT_EQ(stage.adapter.vga[i], 5) << i;
  EXPECT_EQ(stage.adapter.vga[64000], 0);  // the unseen tail is never copied to

  (void)AcquirePanelScreen(stage);
  PanelScreen(stage).fill(7);
  (void)FlipPanelScreenTop(stage);
  EXPECT_EQ(stage.adapter.vga[0], 7);
  EXPECT_EQ(stage.adapter.vga[63360], 5);
  (void)FlipPanelScreen(stage);
  EXPECT_EQ(stage.adapter.vga[63999], 7);
  EXPECT_EQ(stage.machine.counts.copies, 4u);
}

TEST(AdapterTest, ReadVgaPixelAtTheCorners) {
  Stage stage{Rig::TestSettings()};
  stage.adapter.vga[0] = 1;
  stage.adapter.vga[63999] = 2;
  // This byte lies outside the picture, so reading 3 shows that x = -1 became offset 65535 and was
  // not clamped to 0.
  stage.adapter.vga[65535] = 3;
  EXPECT_EQ(ReadVgaPixel(stage, 0, 0), 1);
  EXPECT_EQ(ReadVgaPixel(stage, 319, 199), 2);
  EXPECT_EQ(ReadVgaPixel(stage, -1, 0), 3);  // the offset wraps in 16 bits
}

// Outputs reuse what they made of the last frame while both versions stand
// still, so every way the show writes screen memory or a register must move
// its version; reading moves neither.
TEST(AdapterTest, EveryWriteMovesItsVersionAndReadsMoveNone) {
  // run makes one call; the flags say whether it must move pixelsVersion and paletteVersion.
  struct Case {
    const char* name;
    std::function<void(Stage&)> run;
    bool screen;
    bool palette;
  };
  // The first case selects the mode that is already set, which must still move both versions.
  const Case cases[] = {
      {"graphics mode", [](Stage& s) { SetVideoMode(s, kGraphicsMode); }, true, true},
      {"text mode", [](Stage& s) { SetVideoMode(s, kTextMode); }, true, true},
      {"palette register", [](Stage& s) { SetDacEntry(s, 255, 1, 2, 3); }, false, true},
      {"FlipBackScreen", [](Stage& s) { (void)FlipBackScreen(s); }, true, false},
      {"FlipBackScreenTop", [](Stage& s) { (void)FlipBackScreenTop(s); }, true, false},
      {"FlipPanelScreen", [](Stage& s) { (void)FlipPanelScreen(s); }, true, false},
      {"FlipPanelScreenTop", [](Stage& s) { (void)FlipPanelScreenTop(s); }, true, false},
      {"a line", [](Stage& s) { DrawVgaLine(s, 3, 4, 3, 4, 9); }, true, false},
      {"a glyph", [](Stage& s) { DrawGlyph(s, 'A', 10, 20, 9); }, true, false},
      {"a text", [](Stage& s) { DrawText(s, "CODE", 10, 20, 9); }, true, false},
      {"reading a register", [](Stage& s) { (void)GetDacEntry(s, 7); }, false, false},
      {"reading a pixel", [](Stage& s) { (void)ReadVgaPixel(s, 3, 4); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage{Rig::TestSettings()};
    SetVideoMode(stage, kGraphicsMode);
    (void)AcquirePanelScreen(stage);
    // Taken after the setup, since selecting the mode moves both versions itself.
    const uint64_t screen = stage.adapter.pixelsVersion;
    const uint64_t palette = stage.adapter.paletteVersion;
    c.run(stage);
    // Any change counts, not just a step of one, but where the flag is false the version must
    // stand still.
    EXPECT_EQ(stage.adapter.pixelsVersion != screen, c.screen);
    EXPECT_EQ(stage.adapter.paletteVersion != palette, c.palette);
  }
}

}  // namespace
}  // namespace nordax
