/*
 * Checks line, glyph and text drawing by reading back which pixels of the window are set. The
 * fixture puts a fresh stage into graphics mode, which leaves the window zeroed, and tests that
 * draw several times clear it by setting the mode again. Results come back in offset order, not
 * drawing order, so expected lists must be written that way. Text is checked against glyphs drawn
 * one at a time, and glyphs against the bounds of their cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "display/font.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

using Pixels = std::vector<std::pair<int, int>>;  // (x, y), in offset order

class FontTest : public ::testing::Test {
 protected:
  // The stage member is declared further down but is already constructed when this body runs.
  FontTest() { SetVideoMode(stage, kGraphicsMode); }

  // Every set pixel of the window as (x, y); offsets 64000 and up have row 200.
  Pixels SetPixels() const {
    Pixels out;
    const auto& vga = stage.adapter.vga;
    for (size_t o = 0; o < vga.size(); ++o) {
      // Any non-zero byte counts as set, so tests must draw in a colour other than 0.
      if (vga[o] != 0) out.emplace_back(static_cast<int>(o % 320), static_cast<int>(o / 320));
    }
    return out;
  }
  void Clear() { SetVideoMode(stage, kGraphicsMode); }

  Stage stage{Rig::TestSettings()};
};

TEST_F(FontTest, LinesFollowTheErrorAccumulator) {
  // The second and third cases join the same ends in opposite directions. The minor coordinate
  // moves on every second step from the start, so going right (1, 0) is set, and going left (1,
  // 1). Swapping the ends of a line would therefore change its pixels.
  const struct {
    int16_t x1, y1, x2, y2;
    Pixels expected;
  } cases[] = {
      {7, 9, 7, 9, {{7, 9}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      // No clipping: off the right edge lands on the next row.
      {318, 0, 321, 0, {{318, 0}, {319, 0}, {0, 1}, {1, 1}}},
      // Offsets wrap at 65536: 255 + 204 * 320 is 65535.
      {255, 204, 257, 204, {{0, 0}, {1, 0}, {255, 204}}},
  };
  for (const auto& c : cases) {
    Clear();
    DrawVgaLine(stage, c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(SetPixels(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(FontTest, TextTakesEightColumnsPerCharacter) {
  DrawText(stage, "", 50, 60, 7);
  EXPECT_TRUE(SetPixels().empty());

  DrawText(stage, "CODE :", 50, 60, 7);
  const Pixels text = SetPixels();
  Stage glyphs{Rig::TestSettings()};
  SetVideoMode(glyphs, kGraphicsMode);
  // With 8 columns per character from x 50, the space takes 82 to 89 and the colon starts at 50 +
  // 5 * 8 = 90.
  const std::pair<char, int16_t> cells[] = {{'C', 50}, {'O', 58}, {'D', 66}, {'E', 74}, {':', 90}};
  for (const auto& [ch, x] : cells) DrawGlyph(glyphs, static_cast<uint8_t>(ch), x, 60, 7);
  // Comparing whole windows also rules out stray pixels outside the cells.
  EXPECT_EQ(glyphs.adapter.vga, stage.adapter.vga);
  for (const auto& [x, y] : text) EXPECT_TRUE(x < 82 || x >= 90) << x;
}

TEST_F(FontTest, CharactersWithoutGlyphDrawNothing) {
  // The characters share one position, which is harmless as none may leave a pixel. W belongs
  // here: the glyph list of the next test leaves it out.
  for (char ch : std::string("Wa5 .w!z")) DrawGlyph(stage, static_cast<uint8_t>(ch), 100, 100, 3);
  EXPECT_TRUE(SetPixels().empty());
}

TEST_F(FontTest, GlyphsStayInTheirCell) {
  const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVXYZ:";
  for (char ch : glyphs) {
    SCOPED_TRACE(std::string(1, ch));
    Clear();
    DrawGlyph(stage, static_cast<uint8_t>(ch), 100, 100, 3);
    const Pixels p = SetPixels();
    ASSERT_FALSE(p.empty());
    int maxX = 0, maxY = 0, minX = 999, minY = 999;
    for (const auto& [x, y] : p) {
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The given x is the left edge and the given y the bottom row, with glyphs reaching at most 8
    // rows above it. Only Q goes below. Even M and N, ending at x + 6, leave column x + 7 free
    // before the next character.
    EXPECT_GE(minX, 100);
    EXPECT_GE(minY, 92);
    if (ch == 'M' || ch == 'N') {
      EXPECT_EQ(maxX, 106);
    } else {
      EXPECT_LE(maxX, 105);
    }
    if (ch == 'Q') {
      EXPECT_EQ(maxY, 102);
    } else {
      EXPECT_LE(maxY, 100);
    }
  }
}

TEST_F(FontTest, ColonIsTwoSquaresAndQHasATail) {
  DrawGlyph(stage, ':', 10, 20, 4);
  // Relative to the given position, both squares take columns x + 2 and x + 3; their rows are y -
  // 6 and y - 5, then y - 3 and y - 2.
  EXPECT_EQ(
      SetPixels(),
      (Pixels{{12, 14}, {13, 14}, {12, 15}, {13, 15}, {12, 17}, {13, 17}, {12, 18}, {13, 18}}));
  Clear();
  DrawGlyph(stage, 'Q', 10, 20, 4);
  Pixels tail;
  for (const auto& p : SetPixels()) {
    // Only rows below the given y are kept, so the body of the Q is not pinned here.
    if (p.second > 20) tail.push_back(p);
  }
  EXPECT_EQ(tail, (Pixels{{13, 21}, {14, 21}, {14, 22}, {15, 22}}));
}

}  // namespace
}  // namespace nordax
