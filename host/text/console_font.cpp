/*
 * Picks from a PSF1 font the glyph for each code page 437 byte. One pass over the font's Unicode
 * table maps characters to glyph numbers, then each byte's code point is looked up in that map and
 * its 16 rows copied. All checks come before the first write to the output, so a rejected font
 * leaves it unchanged.
 */
#include "host/text/console_font.h"

#include <map>
#include <string>

#include "host/text/cp437.h"

namespace nordax {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kMode512 = 0x01;
constexpr uint8_t kModeUnicodeTable = 0x02;
constexpr uint16_t kSequenceStart = 0xFFFE;
constexpr uint16_t kGlyphEnd = 0xFFFF;

// The code point of one code page 437 byte.
char32_t CodePointOf(uint8_t byte) {
  const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
  if (utf8.size() == 1) return b(0);
  if (utf8.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  // Three bytes reach up to 0xFFFF: E2 96 80 gives 0x2000 + 0x580 + 0, which is 0x2580.
  return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

}  // namespace

bool LoadCp437Font(std::span<const uint8_t> psf, Cp437Font& font) {
  if (psf.size() < 4 || psf[0] != kPsf1Magic0 || psf[1] != kPsf1Magic1 || psf[3] != 16) {
    return false;
  }
  const uint8_t mode = psf[2];
  const size_t glyphs = (mode & kMode512) != 0 ? 512 : 256;
  const size_t table = 4 + glyphs * 16;
  // The glyphs follow a 4-byte header, so 256 of them end at 4100. This check keeps the copying
  // below in range.
  if ((mode & kModeUnicodeTable) == 0 || psf.size() < table) return false;
  // Each glyph's characters up to 0xFFFF; 0xFFFE begins sequences, which a
  // single cell does not show.
  std::map<char32_t, size_t> glyph_of;
  size_t glyph = 0;
  bool in_sequence = false;
  // A table that is cut short is accepted: the glyphs it doesn't reach get no characters, and an
  // odd last byte is ignored.
  for (size_t at = table; at + 1 < psf.size() && glyph < glyphs; at += 2) {
    const uint16_t value = static_cast<uint16_t>(psf[at] | psf[at + 1] << 8);
    if (value == kGlyphEnd) {
      ++glyph;
      in_sequence = false;
    } else if (value == kSequenceStart) {
      in_sequence = true;
    } else if (!in_sequence) {
      // emplace keeps the first glyph when several claim the same character.
      glyph_of.emplace(value, glyph);
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& g = font[static_cast<size_t>(byte)];
    g.fill(0);
    const auto found = glyph_of.find(CodePointOf(static_cast<uint8_t>(byte)));
    if (found == glyph_of.end()) continue;
    const size_t from = 4 + found->second * 16;
    for (size_t row = 0; row < 16; ++row) g[row] = psf[from + row];
  }
  return true;
}

}  // namespace nordax
