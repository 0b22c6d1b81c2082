#include "host/text/text_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nordax {
namespace {

bool Blank(const Glyph& g) {
  return std::all_of(g.begin(), g.end(), [](uint8_t row) { return row == 0; });
}

// The bytes the show writes draw as their characters: ASCII, the o with
// diaeresis of the abort message and the intersection of the closing text.
TEST(ConsoleFontTest, TheShowsCharactersHaveGlyphs) {
  const Cp437Font& font = ConsoleFont();
  for (const uint8_t byte :
       {uint8_t{'A'}, uint8_t{'z'}, uint8_t{'`'}, uint8_t{0x94}, uint8_t{0xEF}}) {
    EXPECT_FALSE(Blank(font[byte])) << int{byte};
  }
  EXPECT_TRUE(Blank(font[' ']));
  EXPECT_NE(font['A'], font[0x94]);
  Cp437Font other{};
  const std::vector<uint8_t> not_psf = {0x36, 0x04, 0x00, 0x08};  // 8 rows, no table
  EXPECT_FALSE(LoadCp437Font(not_psf, other));
}

ConsoleEvent Line(std::string text, DacEntry colour = {42, 42, 42}) {
  return {ConsoleEvent::Kind::kLine, std::move(text), colour};
}

// Glyphs as Debian's Uni2-VGA16.psf.gz has them, row by row from the top:
// the screen is drawn from the font itself, not only as the page and the
// core draw it (they share the drawing).
TEST(TextScreenTest, EachCellIsItsGlyphRowForRow) {
  const struct {
    uint8_t byte;
    Glyph rows;
  } glyphs[] = {
      {'A', {0x00, 0x00, 0x10, 0x38, 0x6c, 0xc6, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0xc6, 0, 0, 0, 0}},
      {0x94, {0x00, 0x00, 0x6c, 0x6c, 0x00, 0x7c, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0x7c, 0, 0, 0, 0}},
      {0xEF, {0x00, 0x00, 0x00, 0x00, 0x7c, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0, 0, 0, 0}},
  };
  std::string text = "  ";
  for (const auto& g : glyphs) {
    EXPECT_EQ(ConsoleFont()[g.byte], g.rows) << int{g.byte};
    text += static_cast<char>(g.byte);
  }
  TextScreen screen;
  screen.Apply(std::vector<ConsoleEvent>{
      {ConsoleEvent::Kind::kModeSet, {}, {63, 63, 63}}, Line(""), Line(text, {63, 63, 63})});
  std::vector<uint32_t> pixels(TextScreen::kWidth * TextScreen::kHeight);
  screen.Render(ConsoleFont(), pixels);
  std::vector<uint8_t> indexed(pixels.size());  // as the window draws it
  screen.RenderIndexed(ConsoleFont(), indexed, 7);
  int wrong = 0;
  for (int y = 0; y < TextScreen::kHeight; ++y) {
    for (int x = 0; x < TextScreen::kWidth; ++x) {
      const int row = y / 16, column = x / 8;
      bool ink = false;
      if (row == 1 && column >= 2 && column < 2 + static_cast<int>(std::size(glyphs))) {
        ink = (glyphs[column - 2].rows[static_cast<size_t>(y % 16)] >> (7 - x % 8)) & 1;
      }
      const size_t at = static_cast<size_t>(y) * TextScreen::kWidth + static_cast<size_t>(x);
      if (pixels[at] != (ink ? 0xFFFFFFu : 0u)) ++wrong;
      if (indexed[at] != (ink ? 7 : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that are not their glyph's";
}

TEST(TextScreenTest, LinesWrapScrollAndTakeTheColourOfRegisterSeven) {
  TextScreen screen;
  std::vector<ConsoleEvent> events = {{ConsoleEvent::Kind::kModeSet, {}, {42, 42, 42}}};
  events.push_back(Line(std::string(81, 'x')));  // one past the width: wraps
  for (int i = 0; i < 23; ++i) events.push_back(Line("line " + std::to_string(i)));
  screen.Apply(events);
  // 25 rows written and the cursor on the next: the first row scrolled off,
  // the wrapped 'x' at the top.
  EXPECT_EQ(screen.At(0, 0), 'x');
  EXPECT_EQ(screen.At(0, 1), ' ');
  EXPECT_EQ(screen.At(1, 5), '0');
  EXPECT_EQ(screen.row(), 24);

  screen.Apply(std::vector<ConsoleEvent>{{ConsoleEvent::Kind::kRecolour, {}, {63, 0, 0}}});
  std::vector<uint32_t> pixels(TextScreen::kWidth * TextScreen::kHeight);
  screen.Render(ConsoleFont(), pixels);
  const auto lit = std::count(pixels.begin(), pixels.end(), 0xFF0000u);
  EXPECT_GT(lit, 0);
  EXPECT_EQ(lit + std::count(pixels.begin(), pixels.end(), 0u), static_cast<long>(pixels.size()));
}

TEST(TextScreenTest, TheEchoOfTheLineIsTypedAndErased) {
  TextScreen screen;
  screen.Apply(std::vector<ConsoleEvent>{
      {ConsoleEvent::Kind::kEcho, "a", {}},
      {ConsoleEvent::Kind::kEcho, "b", {}},
      {ConsoleEvent::Kind::kBackspace, {}, {}},
      {ConsoleEvent::Kind::kLineEnd, {}, {}},
  });
  EXPECT_EQ(screen.At(0, 0), 'a');
  EXPECT_EQ(screen.At(0, 1), ' ');
  EXPECT_EQ(screen.row(), 1);
}

}  // namespace
}  // namespace nordax
