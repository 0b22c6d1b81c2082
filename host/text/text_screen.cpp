/*
 * Keeps the text screen as a grid of character codes and draws it through a font. Apply turns
 * console events into changes of the cells, the cursor and the single text colour, and moves the
 * version on so that a caller can tell a drawn frame is stale. Both render methods go through Draw
 * and differ only in pixel type and ink.
 */
#include "host/text/text_screen.h"

#include <algorithm>

#include "host/player/xrgb.h"

namespace nordax {

void TextScreen::Clear() {
  for (auto& row : cells_) row.fill(' ');
  row_ = 0;
  column_ = 0;
}

void TextScreen::NewLine() {
  column_ = 0;
  if (row_ + 1 < kRows) {
    ++row_;
    return;
  }
  // On the last row the cursor stays and the text moves up: row 0 is lost and the bottom row
  // becomes blank.
  std::copy(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
}

void TextScreen::Put(uint8_t c) {
  // The wrap waits for the next character, so a line of exactly 80 followed by NewLine takes one
  // row and leaves no empty one below it.
  if (column_ == kColumns) NewLine();
  cells_[row_][column_++] = c;
}

void TextScreen::Apply(std::span<const ConsoleEvent> events) {
  if (!events.empty()) ++version_;
  for (const ConsoleEvent& e : events) {
    switch (e.kind) {
      case ConsoleEvent::Kind::kModeSet:
        Clear();
        colour_ = e.colour;
        break;
      case ConsoleEvent::Kind::kLine:
        colour_ = e.colour;
        // The cast keeps codes from 128 up positive where char is signed; Draw uses them as font
        // indices.
        for (char c : e.text) Put(static_cast<uint8_t>(c));
        NewLine();
        break;
      case ConsoleEvent::Kind::kRecolour:
        colour_ = e.colour;
        break;
      case ConsoleEvent::Kind::kEcho:
        for (char c : e.text) Put(static_cast<uint8_t>(c));
        break;
      case ConsoleEvent::Kind::kBackspace:
        // Stops at the row's start, never going back to the row above. After an 80th character
        // column_ is 80, and this clears column 79.
        if (column_ > 0) cells_[row_][--column_] = ' ';
        break;
      case ConsoleEvent::Kind::kLineEnd:
        NewLine();
        break;
    }
  }
}

namespace {

// Each cell's glyph, row by row: `ink` where its bits are set, `paper` elsewhere.
template <typename Pixel>
void Draw(const Cp437Font& font,
          const std::array<std::array<uint8_t, TextScreen::kColumns>, TextScreen::kRows>& cells,
          std::span<Pixel> pixels, Pixel ink, Pixel paper) {
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const Glyph& glyph = font[cells[row][column]];
      for (int y = 0; y < 16; ++y) {
        Pixel* out =
            pixels.data() + static_cast<size_t>(row * 16 + y) * TextScreen::kWidth + column * 8;
        // The top bit of a glyph's byte is its leftmost pixel.
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) != 0 ? ink : paper;
      }
    }
  }
}

}  // namespace

void TextScreen::Render(const Cp437Font& font, std::span<uint32_t> pixels) const {
  Draw<uint32_t>(font, cells_, pixels, Xrgb(colour_), 0);
}

void TextScreen::RenderIndexed(const Cp437Font& font, std::span<uint8_t> pixels,
                               uint8_t ink) const {
  Draw<uint8_t>(font, cells_, pixels, ink, 0);
}

}  // namespace nordax
