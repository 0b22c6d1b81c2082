#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/vga.h"

namespace nordax {

// False in a build without libpng, whose writer only fails.
bool PngOutputAvailable();

// Writes an 8-bit indexed PNG whose palette is the 256 registers, each
// component c shown as (c * 255 + 31) / 63. The file takes its place only
// once it is whole; throws HostError on failure, and leaves no partial file.
void WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const std::array<DacEntry, 256>& palette);

}  // namespace nordax
