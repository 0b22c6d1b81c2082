#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "numbers/bit_cast.h"
#include "numbers/extended.h"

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
  inline void WriteBytes(uint8_t* at) const;  // the same six bytes, straight into memory
  static inline Real FromBytes(const uint8_t* bytes);

  // The rounding of a store: keep 40 significant bits, the first dropped
  // bit rounding the magnitude up; magnitudes below 2^-128 become 0.
  static double RoundToReal(Extended x);

  // a + b stored as a Real: the extended sum, rounded by the store. Where
  // the two exponents are close (as a spark's position and speed are) the
  // sum is exact in a double as in the extended type, and the store rounds
  // it by bit operations alone.
  static inline Real Sum(Real a, Real b);

  // The store's rounding of a double: the same as storing the same value
  // from the extended type, and cheap for values in the Real's range.
  static inline Real FromDouble(double v);

  // The value, which a double holds exactly.
  double Value() const { return value_; }

 private:
  // The store's rounding of a double by bit operations where its exponent
  // lies in the Real's range; else, and for zero, the general rounding.
  static inline double RoundDouble(double v);
  static double RoundDoubleOutOfRange(double v);

  double value_ = 0.0;
};

// Round(r): the nearest integer, ties to even, by bit operations on the
// exact value.
inline int32_t RoundReal(Real r);

// The rounding of a store on the 80-bit fields of a value (sign and biased
// exponent, significand with its integer bit), the same for either Extended.
double RoundFieldsToReal(uint16_t signExponent, uint64_t significand);

// A stored value is a double with at most 40 significant bits and an
// exponent the 6-byte form can hold, so the two forms map bit for bit: the
// double's top 39 fraction bits are the Real's, and the exponents differ by
// the two biases (1023 and 129) alone.
namespace real_form {
constexpr int kExponentShift = 52;
constexpr int kDroppedBits = 52 - 39;  // the double's fraction bits the Real has not
constexpr uint64_t kFractionMask = (uint64_t{1} << 39) - 1;
constexpr uint64_t kDoubleFraction = (uint64_t{1} << 52) - 1;
constexpr int kBiasDifference = 1023 - 129;
}  // namespace real_form

inline void Real::WriteBytes(uint8_t* at) const {
  using namespace real_form;
  const auto bits = BitCast<uint64_t>(value_);
  if ((bits << 1) == 0) {  // 0 or -0
    for (int i = 0; i < 6; ++i) at[i] = 0;
    return;
  }
  const auto exponent = static_cast<int>((bits >> kExponentShift) & 0x7FF);
  const uint64_t fraction = (bits >> kDroppedBits) & kFractionMask;
  const uint64_t signed_fraction = fraction | (bits >> 63) << 39;
  at[0] = static_cast<uint8_t>(exponent - kBiasDifference);
  for (int i = 0; i < 5; ++i) at[1 + i] = static_cast<uint8_t>(signed_fraction >> (8 * i));
}

inline Real Real::FromBytes(const uint8_t* bytes) {
  using namespace real_form;
  Real r;
  if (bytes[0] == 0) return r;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{bytes[1 + i]} << (8 * i);
  const uint64_t sign = fraction >> 39;
  const uint64_t exponent = uint64_t{bytes[0]} + kBiasDifference;
  r.value_ = BitCast<double>(sign << 63 | exponent << kExponentShift |
                             (fraction & kFractionMask) << kDroppedBits);
  return r;
}

// 40 of the double's 53 bits, the first dropped bit rounding the magnitude
// up, for exponents -128 to 126 before and after rounding.
inline double Real::RoundDouble(double v) {
  using namespace real_form;
  const auto bits = BitCast<uint64_t>(v);
  const int field = static_cast<int>((bits >> kExponentShift) & 0x7FF);
  int exponent = field - 1023;
  if (field == 0 || exponent < -128 || exponent > 126) return RoundDoubleOutOfRange(v);
  const uint64_t significand = (bits & kDoubleFraction) | (uint64_t{1} << 52);
  uint64_t kept = (significand >> 13) + ((significand >> 12) & 1);
  if ((kept >> 40) != 0) {  // rounded up to the next power of two
    kept >>= 1;
    ++exponent;
    if (exponent > 126) return RoundDoubleOutOfRange(v);
  }
  return BitCast<double>((bits & (uint64_t{1} << 63)) |
                         (static_cast<uint64_t>(exponent + 1023) << kExponentShift) |
                         ((kept & kFractionMask) << kDroppedBits));
}

inline Real Real::FromDouble(double v) {
  Real r;
  r.value_ = RoundDouble(v);
  return r;
}

inline Real Real::Sum(Real a, Real b) {
  // Two values of 40 significant bits whose exponents differ by at most 12
  // have an exact sum of at most 53 bits.
  const auto fieldA = static_cast<int>((BitCast<uint64_t>(a.value_) >> 52) & 0x7FF);
  const auto fieldB = static_cast<int>((BitCast<uint64_t>(b.value_) >> 52) & 0x7FF);
  const int difference = fieldA - fieldB;
  if (fieldA == 0 || fieldB == 0 || difference > 12 || difference < -12) {
    return Real(Extended{a} + Extended{b});
  }
  return FromDouble(a.value_ + b.value_);
}

inline int32_t RoundReal(Real r) {
  using namespace real_form;
  const double v = r.Value();
  const auto bits = BitCast<uint64_t>(v);
  const int field = static_cast<int>((bits >> kExponentShift) & 0x7FF);
  if (field < 1023 - 2) return 0;                    // below 1/4 (or zero)
  if (field > 1023 + 29) return Round(Extended{r});  // 2^30 and above: the general rounding
  // v = significand x 2^(field - 1075): `drop` bits lie below the units.
  const uint64_t significand = (bits & kDoubleFraction) | (uint64_t{1} << 52);
  const int drop = 1075 - field;  // 22 to 54
  const uint64_t whole = significand >> drop;
  const uint64_t rest = significand & ((uint64_t{1} << drop) - 1);
  const uint64_t half = uint64_t{1} << (drop - 1);
  const uint64_t rounded = whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
  const auto magnitude = static_cast<int32_t>(rounded);
  return (bits >> 63) != 0 ? -magnitude : magnitude;
}

// Reals kept in heap blocks (fade tables, spark records) use the 6-byte form.
inline Real LoadReal(const uint8_t* at) {
  return Real::FromBytes(at);
}
inline void StoreReal(uint8_t* at, Real r) {
  r.WriteBytes(at);
}

}  // namespace nordax
