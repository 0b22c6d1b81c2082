#pragma once

#include <cfloat>

#include "numbers/extended.h"

namespace nordax {

// The show's decimal constants, each the 80-bit value its decimal rounds to,
// made from an exact ratio of integers by one rounded division so that no
// machine parses them through a narrower type.
inline constexpr Extended kOneTenth = ExtendedRatio(1, 10);
inline constexpr Extended kOnePointOne = ExtendedRatio(11, 10);
inline constexpr Extended kDegreesPerRadian = ExtendedRatio(573, 10);  // 57.3, not 180/pi

namespace decimals_check {

// A long double of at most 64 significant bits, taken apart by exact
// halvings and doublings, as the software type.
constexpr SoftExtended AsSoft(long double x) {
  int exponent = 0;
  for (; x >= 2; ++exponent) x /= 2;
  for (; x < 1; --exponent) x *= 2;
  return SoftExtended::FromBits(static_cast<uint16_t>(SoftExtended::kBias + exponent),
                                static_cast<uint64_t>(x * 0x1p63L));
}

constexpr bool SameBits(Extended a, long double hex) {
  const SoftExtended expected = AsSoft(hex);
#if defined(NORDAX_EXTENDED_SOFT)
  const SoftExtended actual = a;
#else
  const SoftExtended actual = AsSoft(a);
#endif
  return actual.SignExponent() == expected.SignExponent() &&
         actual.Significand() == expected.Significand();
}

// The constants against their x87 bits, written as hexadecimal literals,
// which every long double of 64 or more significant bits holds exactly.
#if LDBL_MANT_DIG >= 64
static_assert(SameBits(kOneTenth, 0xc.ccccccccccccccdp-7L));
static_assert(SameBits(kOnePointOne, 0x8.ccccccccccccccdp-3L));
static_assert(SameBits(kDegreesPerRadian, 0xe.533333333333333p+2L));
#endif
// Where long double is the x87 format, those are the decimal literals' own
// bits.
#if LDBL_MANT_DIG == 64
static_assert(0xc.ccccccccccccccdp-7L == 0.1L);
static_assert(0x8.ccccccccccccccdp-3L == 1.1L);
static_assert(0xe.533333333333333p+2L == 57.3L);
#endif

}  // namespace decimals_check

}  // namespace nordax
