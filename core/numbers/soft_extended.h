#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "numbers/bit_cast.h"
#include "numbers/uint128.h"

namespace nordax {

// The x87 double-extended format in software: a sign, a 15-bit exponent
// biased by 16383 and a 64-bit significand whose integer bit is explicit.
// Every operation rounds its exact result to nearest, ties to even, as the
// x87 does with its precision set to 64 bits, so a machine without that
// format computes the same bits as one with it.
//
// Results outside the show's range are defined as on the x87: subnormals
// are gradual, an overflow or a division of a non-zero value by zero gives
// infinity, and 0/0, inf - inf, 0 * inf and inf / inf give the x87's one
// default NaN. NaNs carry no payload here: every NaN result is that one.
class SoftExtended {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kSpecialField = 0x7fff;  // infinity and NaN
  static constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

  constexpr SoftExtended() = default;  // +0

  // Every integer of up to 64 bits converts exactly.
  template <std::integral I>
  constexpr SoftExtended(I i)  // NOLINT(google-explicit-constructor)
      : SoftExtended(FromMagnitude(IsNegativeInteger(i), Magnitude(i))) {}

  // The fields as the 80-bit memory form holds them: sign in bit 15 of
  // signExponent, then the biased exponent; the significand with its
  // integer bit.
  static constexpr SoftExtended FromBits(uint16_t signExponent, uint64_t significand) {
    SoftExtended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  // Exact: every double is an 80-bit value.
  static constexpr SoftExtended FromDouble(double d);
  static constexpr SoftExtended Zero(bool negative) { return FromBits(SignBit(negative), 0); }
  static constexpr SoftExtended Infinity(bool negative) {
    return FromBits(SignBit(negative) | kSpecialField, kIntegerBit);
  }
  static constexpr SoftExtended DefaultNaN() {
    return FromBits(0x8000 | kSpecialField, kIntegerBit | (kIntegerBit >> 1));
  }

  constexpr uint16_t SignExponent() const { return signExponent_; }
  constexpr uint64_t Significand() const { return significand_; }
  constexpr bool IsNegative() const { return (signExponent_ & 0x8000) != 0; }
  constexpr int ExponentField() const { return signExponent_ & kSpecialField; }
  constexpr bool IsZero() const { return ExponentField() == 0 && significand_ == 0; }
  constexpr bool IsSpecial() const { return ExponentField() == kSpecialField; }
  constexpr bool IsNaN() const { return IsSpecial() && (significand_ << 1) != 0; }
  constexpr bool IsInfinity() const { return IsSpecial() && (significand_ << 1) == 0; }

  // A finite non-zero value taken apart: significand * 2^(exponent - kBias - 63)
  // with the significand's top bit set. Subnormals come out with an exponent
  // below 1.
  struct Parts {
    bool negative;
    int exponent;
    uint64_t significand;
  };
  constexpr Parts Unpack() const {
    if (ExponentField() != 0) return {IsNegative(), ExponentField(), significand_};
    const int shift = std::countl_zero(significand_);
    return {IsNegative(), 1 - shift, significand_ << shift};
  }

  // Rounds significand * 2^(exponent - kBias - 127) to the format; the
  // significand has its top bit set.
  static constexpr SoftExtended RoundAndPack(bool negative, int exponent, Uint128 significand);

  friend constexpr SoftExtended operator-(SoftExtended x) {
    x.signExponent_ ^= 0x8000;
    return x;
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Sum(a, -b); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Product(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Quotient(a, b); }

  // Comparisons as the x87 makes them: -0 equals +0, NaN is unordered.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return false;
    if (a.IsZero() && b.IsZero()) return true;
    return a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero())) return false;
    if (a.IsNegative() != b.IsNegative()) return a.IsNegative();
    return a.IsNegative() ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

 private:
  static constexpr uint16_t SignBit(bool negative) { return negative ? 0x8000 : 0; }

  template <class I>
  static constexpr bool IsNegativeInteger(I i) {
    if constexpr (std::is_signed_v<I>) {
      return i < 0;
    } else {
      return false;
    }
  }
  template <class I>
  static constexpr uint64_t Magnitude(I i) {
    const auto bits = static_cast<uint64_t>(i);
    return IsNegativeInteger(i) ? 0 - bits : bits;
  }
  static constexpr SoftExtended FromMagnitude(bool negative, uint64_t magnitude) {
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<uint16_t>(SignBit(negative) | (kBias + 63 - shift)),
                    magnitude << shift);
  }

  // Finite values of one sign order as their fields do.
  static constexpr bool MagnitudeLess(SoftExtended a, SoftExtended b) {
    return a.ExponentField() < b.ExponentField() ||
           (a.ExponentField() == b.ExponentField() && a.significand_ < b.significand_);
  }

  static constexpr SoftExtended Sum(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended Product(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended Quotient(SoftExtended a, SoftExtended b);

  uint64_t significand_ = 0;
  uint16_t signExponent_ = 0;
};

constexpr SoftExtended SoftExtended::FromDouble(double d) {
  const auto bits = BitCast<uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0x7ff) return fraction != 0 ? DefaultNaN() : Infinity(negative);
  if (field == 0) {  // zero, or a subnormal: fraction * 2^-1074
    if (fraction == 0) return Zero(negative);
    const int shift = std::countl_zero(fraction);
    return FromBits(static_cast<uint16_t>(SignBit(negative) | (kBias + 63 - 1074 - shift)),
                    fraction << shift);
  }
  return FromBits(static_cast<uint16_t>(SignBit(negative) | (field - 1023 + kBias)),
                  kIntegerBit | (fraction << 11));
}

constexpr SoftExtended SoftExtended::RoundAndPack(bool negative, int exponent,
                                                  Uint128 significand) {
  if (exponent >= kSpecialField) return Infinity(negative);
  const bool subnormal = exponent <= 0;
  if (subnormal) {
    // To the subnormals' scale, which is that of exponent 1.
    significand = ShiftRightJam(significand, 1 - exponent);
    exponent = 0;
  }
  uint64_t kept = significand.hi;
  const bool half = (significand.lo & kIntegerBit) != 0;
  const bool above_half = (significand.lo << 1) != 0;
  if (half && (above_half || (kept & 1) != 0)) {
    if (++kept == 0) {  // a carry out of the top bit
      kept = kIntegerBit;
      if (++exponent >= kSpecialField) return Infinity(negative);
    }
  }
  if (subnormal && (kept & kIntegerBit) != 0) exponent = 1;  // rounded up to the smallest normal
  return FromBits(static_cast<uint16_t>(SignBit(negative) | exponent), kept);
}

constexpr SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b) {
  if (a.IsSpecial() || b.IsSpecial()) {
    if (a.IsNaN() || b.IsNaN()) return DefaultNaN();
    if (a.IsInfinity() && b.IsInfinity()) {
      return a.IsNegative() == b.IsNegative() ? a : DefaultNaN();
    }
    return a.IsInfinity() ? a : b;
  }
  if (b.IsZero()) return a.IsZero() ? Zero(a.IsNegative() && b.IsNegative()) : a;
  if (a.IsZero()) return b;
  Parts x = a.Unpack();
  Parts y = b.Unpack();
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    const Parts t = x;
    x = y;
    y = t;
  }
  const Uint128 larger{x.significand, 0};
  const Uint128 smaller = ShiftRightJam(Uint128{y.significand, 0}, x.exponent - y.exponent);
  if (x.negative == y.negative) {
    bool carry = false;
    Uint128 sum = Add(larger, smaller, carry);
    int exponent = x.exponent;
    if (carry) {
      sum = ShiftRightJam(sum, 1);
      sum.hi |= kIntegerBit;
      ++exponent;
    }
    return RoundAndPack(x.negative, exponent, sum);
  }
  // The sticky bit of a far smaller operand stays well below the rounding
  // bit: a difference needs at most one bit of normalising then.
  const Uint128 difference = Subtract(larger, smaller);
  if (difference == Uint128{}) return Zero(false);  // x - x is +0 when rounding to nearest
  const int shift = CountLeadingZeros(difference);
  return RoundAndPack(x.negative, x.exponent - shift, ShiftLeft(difference, shift));
}

constexpr SoftExtended SoftExtended::Product(SoftExtended a, SoftExtended b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsSpecial() || b.IsSpecial()) {
    if (a.IsNaN() || b.IsNaN() || a.IsZero() || b.IsZero()) return DefaultNaN();
    return Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Parts x = a.Unpack();
  const Parts y = b.Unpack();
  Uint128 product = MultiplyFull(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kBias + 1;
  if ((product.hi & kIntegerBit) == 0) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return RoundAndPack(negative, exponent, product);
}

constexpr SoftExtended SoftExtended::Quotient(SoftExtended a, SoftExtended b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsSpecial() || b.IsSpecial()) {
    if (a.IsNaN() || b.IsNaN() || (a.IsInfinity() && b.IsInfinity())) return DefaultNaN();
    return a.IsInfinity() ? Infinity(negative) : Zero(negative);
  }
  if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  const Parts x = a.Unpack();
  const Parts y = b.Unpack();
  // A 64-bit quotient with its top bit set: x * 2^63 / y when x >= y,
  // x * 2^64 / y otherwise.
  int exponent = x.exponent - y.exponent + kBias;
  Uint128 numerator{x.significand >> 1, x.significand << 63};
  if (x.significand < y.significand) {
    numerator = {x.significand, 0};
    --exponent;
  }
  uint64_t remainder = 0;
  const uint64_t quotient = Divide(numerator, y.significand, remainder);
  // The remainder says whether the rest is nothing, below a half, a half or
  // above; that is all the rounding needs.
  uint64_t rest = 0;
  if (remainder != 0) {
    const uint64_t other = y.significand - remainder;
    rest = remainder < other ? 1 : remainder == other ? kIntegerBit : kIntegerBit | 1;
  }
  return RoundAndPack(negative, exponent, {quotient, rest});
}

// Nearest integer, ties to even, wrapped to 32 bits as the low half of the
// x87's 64-bit integer store. Where that store has no answer (beyond the
// 64-bit range, infinity, NaN) it writes 0x8000000000000000, whose low half
// is 0.
constexpr int32_t RoundToInt32(SoftExtended x) {
  if (x.IsSpecial() || x.IsZero()) return 0;
  const SoftExtended::Parts p = x.Unpack();
  const int exponent = p.exponent - SoftExtended::kBias;  // value: significand * 2^(exponent - 63)
  if (exponent >= 63 || exponent < -1) return 0;          // too large, or below one half
  const int shift = 63 - exponent;                        // 1 to 64
  uint64_t whole = shift == 64 ? 0 : p.significand >> shift;
  const uint64_t rest = shift == 64 ? p.significand : p.significand << (64 - shift);
  const uint64_t half = SoftExtended::kIntegerBit;
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  const uint64_t bits = p.negative ? 0 - whole : whole;
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

}  // namespace nordax
