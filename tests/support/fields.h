#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machine/vga.h"

namespace nordax::testing {

// Screens for comparing a fast pass with its plain form: noise of several
// kinds (any byte, only 0 and 255, a narrow band, which keeps sums near the
// filters' thresholds), and the flat extremes.
struct Field {
  std::string name;
  Screen pixels;
};

inline std::vector<Field> TestFields(uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<Field> fields(5);
  fields[0].name = "noise";
  fields[1].name = "zeros and 255s";
  fields[2].name = "low band";
  fields[3].name = "all 0";
  fields[4].name = "all 255";
  for (int i = 0; i < kScreenBytes; ++i) {
    const auto r = static_cast<uint32_t>(gen());
    fields[0].pixels[i] = static_cast<uint8_t>(r);
    fields[1].pixels[i] = (r >> 8) & 1 ? 255 : 0;
    fields[2].pixels[i] = static_cast<uint8_t>((r >> 16) % 6);
    fields[3].pixels[i] = 0;
    fields[4].pixels[i] = 255;
  }
  return fields;
}

// The first offset where two screens differ, or -1.
inline int FirstDifference(const Screen& a, const Screen& b) {
  for (int i = 0; i < kScreenBytes; ++i) {
    if (a[i] != b[i]) return i;
  }
  return -1;
}

}  // namespace nordax::testing
