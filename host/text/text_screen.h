#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/player/console_view.h"
#include "host/text/console_font.h"
#include "nordax/core.h"

namespace nordax {

// The text mode as the adapter shows it: 80 x 25 cells, the cursor, and the
// one colour of register 7 that all the show's text takes.
class TextScreen : public ConsoleView {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kWidth = kColumns * 8;  // 640
  static constexpr int kHeight = kRows * 16;   // 400

  TextScreen() { Clear(); }

  void Apply(std::span<const ConsoleEvent> events) override;
  // 640 x 400 pixels, 0x00RRGGBB, row by row.
  void Render(const Cp437Font& font, std::span<uint32_t> pixels) const;
  // The same as indices: `ink` where the text is, 0 elsewhere.
  void RenderIndexed(const Cp437Font& font, std::span<uint8_t> pixels, uint8_t ink) const;
  // The colour of the text: register 7's.
  DacEntry colour() const { return colour_; }
  // Moves on with every change to what the screen shows.
  uint64_t version() const { return version_; }

  uint8_t At(int row, int column) const { return cells_[row][column]; }
  int row() const { return row_; }

 private:
  void Clear();
  void Put(uint8_t c);
  void NewLine();

  std::array<std::array<uint8_t, kColumns>, kRows> cells_{};
  int row_ = 0;
  int column_ = 0;
  DacEntry colour_{42, 42, 42};
  uint64_t version_ = 0;
};

}  // namespace nordax
