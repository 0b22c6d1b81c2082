#pragma once

#include <array>
#include <cstdint>

#include "nordax/core.h"

namespace nordax {

// A picture the outputs' tests set by hand: what the show's adapter would
// hold, seen as the Picture the outputs take.
struct PictureStore {
  std::array<uint8_t, 65536> vga{};
  std::array<DacEntry, 256> dac{};
  uint64_t pixelsVersion = 0;
  uint64_t paletteVersion = 0;

  operator Picture() const {  // NOLINT(google-explicit-constructor): a view of it
    return {vga.data(), dac.data(), pixelsVersion, paletteVersion};
  }
};

}  // namespace nordax
