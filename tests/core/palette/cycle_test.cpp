/*
 * Checks how CyclePalette turns the colours of registers 1 to 254 while 0 and 255 keep theirs. The
 * fixture fills the palette with colours that are all different and saves a copy, so a colour
 * found after a call tells which register it came from. The tests follow colours that way for
 * small counts, for a full turn made of single steps, and for counts up to 255.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "palette/cycle.h"
#include "support/rig.h"

namespace nordax {
namespace {

using Palette = std::array<DacEntry, 256>;

class CycleTest : public ::testing::Test {
 protected:
  CycleTest() {
    SetVideoMode(stage, kGraphicsMode);
    // 256 different colours: register i is (i mod 64, i div 64, 5).
    for (int i = 0; i <= 255; ++i) {
      // The two parts of i together identify it, so no two registers match: register 200 becomes
      // (8, 3, 5).
      SetDacEntry(stage, static_cast<uint8_t>(i), static_cast<uint8_t>(i & 63),
                  static_cast<uint8_t>(i >> 6), 5);
    }
    old = stage.adapter.dac;
  }
  DacEntry At(int i) const { return GetDacEntry(stage, static_cast<uint8_t>(i)); }
  DacEntry Old(int i) const { return old[static_cast<size_t>(i)]; }

  Stage stage{Rig::TestSettings()};
  Palette old;
};

TEST_F(CycleTest, FiveWrapsSixColoursAndDropsRegisterOne) {
  CyclePalette(stage, 5);
  EXPECT_EQ(At(1), Old(249));
  for (int j = 2; j <= 6; ++j) EXPECT_EQ(At(j), Old(248 + j)) << j;
  EXPECT_EQ(At(7), Old(2));
  // Old 249 shows twice, here and in register 1, and so fills the place of the lost old 1.
  EXPECT_EQ(At(254), Old(249));
  EXPECT_EQ(At(0), Old(0));
  EXPECT_EQ(At(255), Old(255));
  for (int j = 0; j <= 255; ++j) EXPECT_NE(At(j), Old(1)) << j;
}

// Register m in 1..n+1 takes old(253 - n + m), register j above takes old(j - n).
TEST_F(CycleTest, EveryCountMovesColoursUpByThatMany) {
  for (int n : {0, 1, 5, 36, 129}) {
    SCOPED_TRACE(n);
    // Each count starts again from the saved colours, so its result does not build on the count
    // before.
    for (int i = 0; i <= 255; ++i) {
      SetDacEntry(stage, static_cast<uint8_t>(i), Old(i).red, Old(i).green, Old(i).blue);
    }
    CyclePalette(stage, static_cast<uint8_t>(n));
    // Even n = 0 changes one register: 1 takes old 254, while 2 to 254 stay as they were.
    for (int m = 1; m <= n + 1; ++m) ASSERT_EQ(At(m), Old(253 - n + m)) << m;
    for (int j = n + 2; j <= 254; ++j) ASSERT_EQ(At(j), Old(j - n)) << j;
    EXPECT_EQ(At(0), Old(0));
    EXPECT_EQ(At(255), Old(255));
  }
}

TEST_F(CycleTest, RegistersTwoTo254TurnAsARingOf253) {
  CyclePalette(stage, 1);
  // The reference is taken after one call because that call overwrites register 1 with the colour
  // 254 now shows; its original colour could not come round again.
  const Palette first = stage.adapter.dac;
  for (int i = 0; i < 253; ++i) CyclePalette(stage, 1);
  for (int j = 1; j <= 255; ++j) EXPECT_EQ(At(j), first[static_cast<size_t>(j)]) << j;
}

// Counts the show never passes turn the ring of 253 by the count modulo 253,
// worked out by hand: which old register each register shows afterwards.
TEST_F(CycleTest, LargeCountsStayInsideThePaletteAndTurnModulo253) {
  struct Shows {
    int reg, old;
  };
  // From register 2 up, the source is 2 + ((reg - 2 - n) modulo 253): for n = 255, register 4
  // gives 2 + (-253 modulo 253) = 2. Register 1 shows the same colour as 254.
  const struct {
    int n;
    std::vector<Shows> shows;
  } cases[] = {
      {200, {{1, 54}, {2, 55}, {201, 254}, {202, 2}, {254, 54}}},
      {252, {{1, 2}, {2, 3}, {253, 254}, {254, 2}}},
      {253, {{1, 254}, {2, 2}, {3, 3}, {254, 254}}},  // a whole turn
      {254, {{1, 253}, {2, 254}, {3, 2}, {254, 253}}},
      {255, {{1, 252}, {2, 253}, {3, 254}, {4, 2}, {254, 252}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    for (int i = 0; i <= 255; ++i) {
      SetDacEntry(stage, static_cast<uint8_t>(i), Old(i).red, Old(i).green, Old(i).blue);
    }
    CyclePalette(stage, static_cast<uint8_t>(c.n));
    for (const Shows& s : c.shows) EXPECT_EQ(At(s.reg), Old(s.old)) << "register " << s.reg;
    EXPECT_EQ(At(0), Old(0));
    EXPECT_EQ(At(255), Old(255));
  }
}

}  // namespace
}  // namespace nordax
