#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace nordax {

// All of the show's fractional arithmetic is done in the x87 80-bit format
// (64-bit mantissa, round to nearest, ties to even). Every expression goes
// through this one alias, so that a host without that format can swap in a
// software 80-bit type without touching the acts.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "nordax needs an 80-bit extended type (x87); this host needs a software one");

inline Extended Sin(Extended x) {
  return std::sin(x);
}
inline Extended Cos(Extended x) {
  return std::cos(x);
}

// Nearest integer, ties to even (2.5 gives 2, -2.5 gives -2, 3.5 gives 4).
inline int32_t Round(Extended x) {
  return static_cast<int32_t>(static_cast<long long>(std::nearbyint(x)));
}

}  // namespace nordax
