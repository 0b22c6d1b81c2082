#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "nordax/core.h"

namespace nordax {

// The CRC-32 of zlib and PNG (reflected polynomial 0xedb88320), continuing
// from `crc`, the CRC of the bytes before: Crc32(b, n, Crc32(a, m)) is the
// CRC of a followed by b. It is libdeflate's (carry-less multiply where the
// processor has it) when the build found libdeflate, TableCrc32 otherwise.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// The same CRC from tables of our own, for machines without libdeflate.
uint32_t TableCrc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// The 768 palette bytes red, green, blue of register 0, then 1, ...
std::array<uint8_t, 768> PaletteBytes(const Picture& picture);
// A --checksums line's two CRCs: of the 64000 pixels, and of those bytes.
uint32_t ScreenCrc(const Picture& picture);
uint32_t PaletteCrc(const Picture& picture);

}  // namespace nordax
