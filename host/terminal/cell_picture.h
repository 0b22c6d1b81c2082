#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// Mode 13h's picture in a terminal's cells: two pixels a cell, the upper
// half block in the top one's colour on the bottom one's, the picture at
// 4:3 as large as the terminal holds it, centred.

// How many colours the terminal says it takes: 24-bit where COLORTERM says
// so, the 256 of xterm's table elsewhere, none at all where TERM is dumb
// (or unset), which then shows the text mode alone.
enum class ColourDepth { kNone, k256, kTrue };
ColourDepth TerminalColourDepth(const char* term, const char* colorterm);

// Where the picture goes among `columns` x `rows` cells: `width` x `height`
// pixels (`height` / 2 cells high) from cell `left`, `top` (both from 0).
struct CellFit {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const CellFit&, const CellFit&) = default;
};
CellFit FitCells(int columns, int rows);

// The index of xterm's 256 colours (its 6 x 6 x 6 cube and 24 greys) nearest
// to an 8-bit colour.
uint8_t Nearest256(uint8_t red, uint8_t green, uint8_t blue);

class CellPicture {
 public:
  // The bytes that bring the terminal from what it showed to `picture` at
  // `fit`: only the cells that changed, each found by the cursor.
  void Draw(const Picture& picture, CellFit fit, ColourDepth depth, std::string& out);
  // What the terminal shows is no longer known (cleared, resized): the next
  // Draw writes every cell.
  void Forget();

 private:
  CellFit fit_;
  std::vector<uint64_t> shown_;  // each cell: top colour << 32 | bottom colour, as written
};

}  // namespace nordax
