#pragma once

#include <cstdint>

namespace nordax {

// Numbers as saved states hold them, and as a front end that wraps a state
// in bytes of its own may: little-endian, whatever the machine.
constexpr void StoreLittleEndian(uint8_t* at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
constexpr uint64_t LoadLittleEndian(const uint8_t* at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{at[i]} << (8 * i);
  return v;
}

}  // namespace nordax
