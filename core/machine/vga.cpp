/*
 * Builds the 256 palette registers a mode set starts from: sixteen colours, sixteen greys, then
 * black.
 */
#include "machine/vga.h"

#include <algorithm>

namespace nordax {

std::array<DacEntry, 256> DefaultPalette() {
  // The braces zero every entry, so registers 32 to 255, which nothing below writes, stay black.
  std::array<DacEntry, 256> dac{};
  static constexpr std::array<DacEntry, 16> kSixteen = {{
      {0, 0, 0},
      {0, 0, 42},
      {0, 42, 0},
      {0, 42, 42},
      {42, 0, 0},
      {42, 0, 42},
      {42, 21, 0},
      {42, 42, 42},
      {21, 21, 21},
      {21, 21, 63},
      {21, 63, 21},
      {21, 63, 63},
      {63, 21, 21},
      {63, 21, 63},
      {63, 63, 21},
      {63, 63, 63},
  }};
  static constexpr std::array<uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                                     28, 32, 36, 40, 45, 50, 56, 63};
  std::copy(kSixteen.begin(), kSixteen.end(), dac.begin());
  // Grey i goes to register 16 + i: kGreys[15] makes register 31 (63, 63, 63).
  for (size_t i = 0; i < kGreys.size(); ++i) dac[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  return dac;
}

}  // namespace nordax
