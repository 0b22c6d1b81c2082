/*
 * Turns a palette picture into escape sequences that paint it on a terminal with half-block
 * characters. The terminal's size gives a CellFit, the TERM and COLORTERM strings a ColourDepth,
 * and Draw takes both. It packs a cell's two colours into one 64-bit value and compares that with
 * shown_, its record of what earlier calls wrote, so that unchanged cells cost no bytes. The
 * record holds only while the caller writes out all that Draw appends, and calls Forget after
 * clearing the terminal itself.
 */
#include "host/terminal/cell_picture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "host/player/xrgb.h"

namespace nordax {
namespace {

// Stands for colours not known. Two packed 0x00RRGGBB values can't equal it, since the top byte of
// each half would be 0.
constexpr uint64_t kUnknown = ~uint64_t{0};
constexpr std::string_view kUpperHalf = "\u2580";

// "38;2;R;G;B" or "38;5;N" for the foreground (48 for the background).
void AppendColour(std::string& out, int layer, uint32_t rgb, ColourDepth depth) {
  // The longest text, "48;2;255;255;255", is 16 characters and a null.
  char text[24];
  const auto r = static_cast<uint8_t>(rgb >> 16);
  const auto g = static_cast<uint8_t>(rgb >> 8);
  const auto b = static_cast<uint8_t>(rgb);
  if (depth == ColourDepth::kTrue) {
    std::snprintf(text, sizeof text, "%d;2;%u;%u;%u", layer, r, g, b);
  } else {
    std::snprintf(text, sizeof text, "%d;5;%u", layer, Nearest256(r, g, b));
  }
  out += text;
}

}  // namespace

// Null counts as unset. COLORTERM must match exactly: another value, or none, gives the 256
// colours.
ColourDepth TerminalColourDepth(const char* term, const char* colorterm) {
  const std::string_view t = term != nullptr ? term : "";
  if (t.empty() || t == "dumb") return ColourDepth::kNone;
  const std::string_view c = colorterm != nullptr ? colorterm : "";
  return c == "truecolor" || c == "24bit" ? ColourDepth::kTrue : ColourDepth::k256;
}

// A cell is twice as tall as wide, so a half block is square: the picture
// is 4 pixels wide to 3 tall, in whole cells.
CellFit FitCells(int columns, int rows) {
  CellFit fit;
  // 80 x 24 cells: 24 * 2 * 4 / 3 is 64, less than 80, so the picture is 64 x 48 pixels with left
  // 8 and top 0.
  fit.width = std::max(0, std::min(columns, rows * 2 * 4 / 3));
  // Rounded down to an even number, so that each cell has both its pixels: a width of 50 gives 37,
  // then 36.
  fit.height = fit.width * 3 / 4 / 2 * 2;
  fit.left = (columns - fit.width) / 2;
  fit.top = (rows - fit.height / 2) / 2;
  return fit;
}

uint8_t Nearest256(uint8_t red, uint8_t green, uint8_t blue) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  auto nearest_level = [&](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      // A strict comparison: a tie keeps the lower level.
      if (std::abs(kLevels[static_cast<size_t>(i)] - v) <
          std::abs(kLevels[static_cast<size_t>(best)] - v)) {
        best = i;
      }
    }
    return best;
  };
  auto distance = [&](int r, int g, int b) {
    return (r - red) * (r - red) + (g - green) * (g - green) + (b - blue) * (b - blue);
  };
  const int r = nearest_level(red), g = nearest_level(green), b = nearest_level(blue);
  const int cube = 16 + 36 * r + 6 * g + b;
  const int cube_distance =
      distance(kLevels[static_cast<size_t>(r)], kLevels[static_cast<size_t>(g)],
               kLevels[static_cast<size_t>(b)]);
  const int mean = (red + green + blue) / 3;
  // Rounds to the nearest of the greys 8, 18, ... 238. For 128, 128, 128 the mean gives step 12,
  // level 128, an exact match that beats the cube's 135, so the index is 244.
  const int grey = std::clamp((mean - 8 + 5) / 10, 0, 23);
  const int level = 8 + 10 * grey;
  return static_cast<uint8_t>(distance(level, level, level) < cube_distance ? 232 + grey : cube);
}

void CellPicture::Forget() {
  // An empty record fails Draw's size check, which then refills it with kUnknown.
  shown_.clear();
}

void CellPicture::Draw(const Picture& picture, CellFit fit, ColourDepth depth, std::string& out) {
  const std::array<uint32_t, 256> colours = XrgbColours(picture.palette);
  const size_t cells = static_cast<size_t>(fit.width) * static_cast<size_t>(fit.height / 2);
  if (!(fit == fit_) || shown_.size() != cells) {
    fit_ = fit;
    shown_.assign(cells, kUnknown);
  }
  bool cursor_here = false;  // the cursor stands on the cell to write
  uint64_t pen = kUnknown;   // the colours last set
  for (int row = 0; row < fit.height / 2; ++row) {
    // Scales by picking single source rows: with 200 of them and a height of 48, cell row 1 shows
    // rows 8 and 12. A height of 0 never gets here, as the loop doesn't run.
    const size_t top_source = static_cast<size_t>(2 * row * kScreenHeight / fit.height);
    const size_t bottom_source = static_cast<size_t>((2 * row + 1) * kScreenHeight / fit.height);
    cursor_here = false;
    for (int column = 0; column < fit.width; ++column) {
      const size_t x = static_cast<size_t>(column * kScreenWidth / fit.width);
      const uint32_t top = colours[picture.pixels[top_source * kScreenWidth + x]];
      const uint32_t bottom = colours[picture.pixels[bottom_source * kScreenWidth + x]];
      const uint64_t cell = uint64_t{top} << 32 | bottom;
      uint64_t& shown = shown_[static_cast<size_t>(row) * static_cast<size_t>(fit.width) +
                               static_cast<size_t>(column)];
      if (shown == cell) {
        // The skipped cell leaves the cursor behind, so the next changed one needs a move.
        cursor_here = false;
        continue;
      }
      if (!cursor_here) {
        char move[32];
        std::snprintf(move, sizeof move, "\x1b[%d;%dH", fit.top + row + 1, fit.left + column + 1);
        out += move;
      }
      if (cell != pen) {
        out += "\x1b[";
        AppendColour(out, 38, top, depth);
        out += ';';
        AppendColour(out, 48, bottom, depth);
        out += 'm';
        pen = cell;
      }
      out += kUpperHalf;
      // Kept as the full colours even at 256, so a change that maps to the same index is still
      // written.
      shown = cell;
      cursor_here = true;
    }
  }
  if (!out.empty()) out += "\x1b[0m";
}

}  // namespace nordax
