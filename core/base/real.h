#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "base/extended.h"

namespace nordax {

// The show's stored fractional value: 40 significant bits, an exponent biased
// by 129, and a sign, as the 6-byte format keeps it between frames.
//
// Arithmetic is never done on a Real: it converts to Extended, and every store
// back into a Real rounds. Keeping the value in a double is exact (40 bits fit
// in 53), so the rounding happens in one place, the constructor.
class Real {
 public:
  constexpr Real() = default;
  Real(Extended x) : value_(RoundToReal(x)) {}  // NOLINT: every store rounds
  template <std::integral I>
  Real(I i) : Real(static_cast<Extended>(i)) {}  // NOLINT
  // A double constant would round twice; use the Extended constants
  // (base/decimals.h).
  Real(double) = delete;
  Real(float) = delete;

  operator Extended() const { return ExtendedFromDouble(value_); }  // NOLINT

  // The 6-byte memory form: exponent byte, then 39 fraction bits lowest
  // byte first, the sign in the top bit of byte 5.
  std::array<uint8_t, 6> ToBytes() const;
  void WriteBytes(uint8_t* at) const;  // the same six bytes, straight into memory
  static Real FromBytes(const uint8_t* bytes);

  // The rounding of a store: keep 40 significant bits, the first dropped
  // bit rounding the magnitude up; magnitudes below 2^-128 become 0.
  static double RoundToReal(Extended x);

 private:
  double value_ = 0.0;
};

// The rounding of a store on the 80-bit fields of a value (sign and biased
// exponent, significand with its integer bit), the same for either Extended.
double RoundFieldsToReal(uint16_t signExponent, uint64_t significand);

// Reals kept in heap blocks (fade tables, spark records) use the 6-byte form.
inline Real LoadReal(const uint8_t* at) {
  return Real::FromBytes(at);
}
inline void StoreReal(uint8_t* at, Real r) {
  r.WriteBytes(at);
}

}  // namespace nordax
