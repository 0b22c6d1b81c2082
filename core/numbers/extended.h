#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/soft_extended.h"
#include "numbers/soft_trig.h"

namespace nordax {

// All of the show's fractional arithmetic is done in the x87 80-bit format
// (64-bit significand, round to nearest, ties to even). Every expression goes
// through this one alias: the hardware's long double where it is that format,
// the software type elsewhere (the build's NORDAX_EXTENDED picks it), with
// the same bits either way.
#if defined(NORDAX_EXTENDED_SOFT)

using Extended = SoftExtended;

inline Extended Sin(Extended x) {
  return SoftSin(x);
}
inline Extended Cos(Extended x) {
  return SoftCos(x);
}

// Nearest integer, ties to even (2.5 gives 2, -2.5 gives -2, 3.5 gives 4),
// wrapped to 32 bits.
inline int32_t Round(Extended x) {
  return RoundToInt32(x);
}

// p / q rounded once, as the compiler rounds a decimal literal.
constexpr Extended ExtendedRatio(int64_t p, int64_t q) {
  return Extended(p) / Extended(q);
}

inline Extended ExtendedFromDouble(double d) {
  return SoftExtended::FromDouble(d);
}

// The 80-bit fields: sign and biased exponent, significand.
inline void ExtendedFields(Extended x, uint16_t& signExponent, uint64_t& significand) {
  signExponent = x.SignExponent();
  significand = x.Significand();
}

constexpr const char* ExtendedName() {
  return "software 80-bit";
}

#else

using Extended = long double;

static_assert(LDBL_MANT_DIG == 64,
              "this machine's long double is not the x87 format: build with "
              "-DNORDAX_EXTENDED=soft");

inline Extended Sin(Extended x) {
  return std::sin(x);
}
inline Extended Cos(Extended x) {
  return std::cos(x);
}

// Nearest integer, ties to even (2.5 gives 2, -2.5 gives -2, 3.5 gives 4),
// wrapped to 32 bits. The show never changes the rounding mode, so rint gives
// what nearbyint does, and the compiler makes it one frndint instead of a
// library call.
inline int32_t Round(Extended x) {
  return static_cast<int32_t>(static_cast<long long>(std::rint(x)));
}

constexpr Extended ExtendedRatio(int64_t p, int64_t q) {
  return static_cast<Extended>(p) / static_cast<Extended>(q);
}

inline Extended ExtendedFromDouble(double d) {
  return d;
}

// The x87 memory form: the significand in the first 8 bytes, then sign and
// biased exponent.
inline void ExtendedFields(Extended x, uint16_t& signExponent, uint64_t& significand) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &x, sizeof x);
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
}

constexpr const char* ExtendedName() {
  return "x87 80-bit";
}

#endif

}  // namespace nordax
