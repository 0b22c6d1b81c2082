/*
 * Checks the emulated display by writing through its functions and reading back the register
 * values and the video memory. Each test builds its own show on a scripted host, which also counts
 * the screen copies.
 */
#include <gtest/gtest.h>

#include "display/adapter.h"
#include "host/scripted_host.h"
#include "show/show.h"

namespace nordax {
namespace {

TEST(AdapterTest, RegistersKeepWhatWasWrittenAndTakeTheLowByteOfTheIndex) {
  ScriptedHost host;
  Show show(host);
  // -1 becomes 255 in the cast, so the write must land in the last register.
  SetDacEntry(show, static_cast<uint8_t>(-1), 1, 2, 63);
  EXPECT_EQ(GetDacEntry(show, 255), (DacEntry{1, 2, 63}));
  SetDacEntry(show, 7, 70, 0, 255);  // components pass unchanged
  EXPECT_EQ(GetDacEntry(show, 7), (DacEntry{70, 0, 255}));
}

TEST(AdapterTest, GraphicsModeClearsTheWholeWindow) {
  ScriptedHost host;
  Show show(host);
  // A nonzero fill, so that bytes the mode change does not clear are caught.
  show.adapter.vga.fill(9);
  SetVideoMode(show, kGraphicsMode);
  for (uint8_t b : show.adapter.vga) ASSERT_EQ(b, 0);
  EXPECT_EQ(GetDacEntry(show, 7), (DacEntry{42, 42, 42}));
}

TEST(AdapterTest, TopFlipsLeaveTheLastTwoRows) {
  ScriptedHost host;
  Show show(host);
  SetVideoMode(show, kGraphicsMode);
  // A full flip of 5s goes first; the top flip of 6s may then replace only 198 rows, 198 * 320 =
  // 63360 bytes.
  show.backScreen.fill(5);
  FlipBackScreen(show);
  show.backScreen.fill(6);
  FlipBackScreenTop(show);
  EXPECT_EQ(show.adapter.vga[63359], 6);
  for (int i = 63360; i < 64000; ++i) ASSERT_EQ(show.adapter.vga[i], 5) << i;
  EXPECT_EQ(show.adapter.vga[64000], 0);  // the unseen tail is never copied to

  AcquirePanelScreen(show);
  PanelScreen(show).fill(7);
  FlipPanelScreenTop(show);
  EXPECT_EQ(show.adapter.vga[0], 7);
  EXPECT_EQ(show.adapter.vga[63360], 5);
  FlipPanelScreen(show);
  EXPECT_EQ(show.adapter.vga[63999], 7);
  // Four flips were made, and a top flip counts as one copy just as a full one does.
  EXPECT_EQ(host.copies, 4u);
}

TEST(AdapterTest, ReadVgaPixelAtTheCorners) {
  ScriptedHost host;
  Show show(host);
  show.adapter.vga[0] = 1;
  show.adapter.vga[63999] = 2;
  show.adapter.vga[65535] = 3;
  EXPECT_EQ(ReadVgaPixel(show, 0, 0), 1);
  // 199 * 320 + 319 = 63999, the last visible byte.
  EXPECT_EQ(ReadVgaPixel(show, 319, 199), 2);
  EXPECT_EQ(ReadVgaPixel(show, -1, 0), 3);  // the offset wraps in 16 bits
}

}  // namespace
}  // namespace nordax
