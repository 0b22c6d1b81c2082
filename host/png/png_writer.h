#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// False in a build without libpng, whose writer only fails.
bool PngOutputAvailable();

// An 8-bit indexed PNG whose palette is the 256 registers, each component c
// shown as (c * 255 + 31) / 63, into `png` (replacing what it held). False
// when memory ran out.
bool EncodeIndexedPng(int width, int height, const uint8_t* pixels,
                      const std::array<DacEntry, 256>& palette, std::vector<uint8_t>& png);

// Both: encodes the picture and writes it to `path`.
void WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const std::array<DacEntry, 256>& palette);
// The same into a new file only: false when `path` is taken.
bool WriteNewIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                        const std::array<DacEntry, 256>& palette);

}  // namespace nordax
