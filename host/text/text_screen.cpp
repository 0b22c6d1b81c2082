#include "host/text/text_screen.h"

#include <algorithm>

#include "host/player/picture_changes.h"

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
  std::copy(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
}

void TextScreen::Put(uint8_t c) {
  if (column_ == kColumns) NewLine();
  cells_[row_][column_++] = c;
}

void TextScreen::Apply(std::span<const ConsoleEvent> events) {
  for (const ConsoleEvent& e : events) {
    switch (e.kind) {
      case ConsoleEvent::Kind::kModeSet:
        Clear();
        colour_ = e.colour;
        break;
      case ConsoleEvent::Kind::kLine:
        colour_ = e.colour;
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
        if (column_ > 0) cells_[row_][--column_] = ' ';
        break;
      case ConsoleEvent::Kind::kLineEnd:
        NewLine();
        break;
    }
  }
}

void TextScreen::Render(const Cp437Font& font, std::span<uint32_t> pixels) const {
  const uint32_t ink = Xrgb(colour_);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Glyph& glyph = font[cells_[row][column]];
      for (int y = 0; y < 16; ++y) {
        uint32_t* out = pixels.data() + static_cast<size_t>(row * 16 + y) * kWidth + column * 8;
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) != 0 ? ink : 0;
      }
    }
  }
}

}  // namespace nordax
