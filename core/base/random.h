#pragma once

#include <cstdint>

#include "base/extended.h"

namespace nordax {

// The show's one generator. It starts at 0 and is never seeded from the
// clock, so every run draws the same numbers in the same order.
struct RandomGenerator {
  uint32_t seed = 0;

  void Step() { seed = seed * 134775813u + 1u; }

  // 0 to n - 1.
  uint16_t Random(uint16_t n) {
    Step();
    return static_cast<uint16_t>((uint64_t{seed} * n) >> 32);
  }

  // 0 <= r < 1.
  Extended RandomReal() {
    Step();
    const auto as_signed = static_cast<int32_t>(seed);
    return (static_cast<Extended>(as_signed) + Extended{int64_t{1} << 31}) /
           Extended{int64_t{1} << 32};
  }
};

}  // namespace nordax
