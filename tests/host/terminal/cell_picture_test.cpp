// The picture in a terminal's cells: fitted at 4:3, two pixels a cell, in
// the colours the terminal takes, and only the cells that changed written.
#include "host/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace nordax {
namespace {

TEST(CellPictureTest, FitsAtFourToThreeCentred) {
  const struct {
    int columns, rows;
    CellFit fit;
  } cases[] = {
      {160, 50, {13, 0, 133, 98}},  // the rows decide
      {80, 24, {8, 0, 64, 48}},    {200, 30, {60, 0, 80, 60}},
      {40, 50, {0, 17, 40, 30}},  // the columns decide: centred up and down
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitCells(c.columns, c.rows), c.fit) << c.columns << " x " << c.rows;
  }
}

TEST(CellPictureTest, TheColoursTheTerminalSaysItTakes) {
  EXPECT_EQ(TerminalColourDepth("xterm-256color", "truecolor"), ColourDepth::kTrue);
  EXPECT_EQ(TerminalColourDepth("tmux-256color", "24bit"), ColourDepth::kTrue);
  EXPECT_EQ(TerminalColourDepth("xterm", nullptr), ColourDepth::k256);
  EXPECT_EQ(TerminalColourDepth("dumb", "truecolor"), ColourDepth::kNone);
  EXPECT_EQ(TerminalColourDepth(nullptr, nullptr), ColourDepth::kNone);
  EXPECT_EQ(Nearest256(0, 0, 0), 16);
  EXPECT_EQ(Nearest256(255, 255, 255), 231);
  EXPECT_EQ(Nearest256(255, 0, 0), 196);
  EXPECT_EQ(Nearest256(128, 128, 128), 244);  // a grey of the ramp, nearer than the cube's
  EXPECT_EQ(Nearest256(0, 95, 215), 16 + 6 * 1 + 4);
}

// A frame whose left half is register 1 and right half register 2, the
// bottom row of each cell's pair darker: 8 x 6 pixels in 8 x 3 cells.
TEST(CellPictureTest, DrawsEachCellOnceAndThenOnlyWhatChanged) {
  std::vector<uint8_t> pixels(kScreenBytes);
  for (size_t y = 0; y < kScreenHeight; ++y) {
    for (size_t x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = x < 160 ? 1 : 2;
  }
  std::array<DacEntry, 256> palette{};
  palette[1] = {63, 0, 0};
  palette[2] = {0, 0, 63};
  const Picture picture{pixels.data(), palette.data(), 1, 1};
  const CellFit fit{2, 1, 8, 6};
  CellPicture cells;
  std::string out;
  cells.Draw(picture, fit, ColourDepth::kTrue, out);
  const std::string red = "\x1b[38;2;255;0;0;48;2;255;0;0m";
  const std::string blue = "\x1b[38;2;0;0;255;48;2;0;0;255m";
  const std::string four = "\u2580\u2580\u2580\u2580";
  std::string expected;
  for (int row = 0; row < 3; ++row) {
    expected += "\x1b[" + std::to_string(2 + row) + ";3H";
    expected += red;
    expected += four;
    expected += blue;
    expected += four;
  }
  EXPECT_EQ(out, expected + "\x1b[0m");

  out.clear();
  cells.Draw(picture, fit, ColourDepth::kTrue, out);
  EXPECT_EQ(out, "") << "nothing changed, nothing written";

  palette[2] = {0, 63, 0};  // the right half turns green
  out.clear();
  cells.Draw(picture, fit, ColourDepth::k256, out);
  EXPECT_EQ(out.find("\x1b[2;3H"), std::string::npos) << "the left half is as it was";
  EXPECT_EQ(out.find("\x1b[2;7H\x1b[38;5;46;48;5;46m" + four), 0u) << out;

  cells.Forget();
  out.clear();
  cells.Draw(picture, fit, ColourDepth::k256, out);
  EXPECT_NE(out.find("\x1b[2;3H"), std::string::npos) << "forgotten: every cell again";
}

}  // namespace
}  // namespace nordax
