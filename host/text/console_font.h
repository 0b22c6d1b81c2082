#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace nordax {

// The text mode's 8 x 16 character cells, one glyph for each code page 437
// byte: rows of 8 pixels from the top, the highest bit leftmost.
using Glyph = std::array<uint8_t, 16>;
using Cp437Font = std::array<Glyph, 256>;

// The glyphs of a PSF1 console font of 8 x 16 cells with a Unicode table,
// each code page 437 byte drawn by the glyph its character has (a blank
// where the font has none). Empty when the bytes are not such a font.
bool LoadCp437Font(std::span<const uint8_t> psf, Cp437Font& font);

// The font built into the core (Uni2-VGA16 of Debian's console-setup).
const Cp437Font& ConsoleFont();

}  // namespace nordax
