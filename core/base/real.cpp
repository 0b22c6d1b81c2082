#include "base/real.h"

#include <cmath>

#include "base/bit_cast.h"

namespace nordax {

double Real::RoundToReal(Extended x) {
  uint16_t signExponent = 0;
  uint64_t significand = 0;
  ExtendedFields(x, signExponent, significand);
  return RoundFieldsToReal(signExponent, significand);
}

double RoundFieldsToReal(uint16_t signExponent, uint64_t significand) {
  const bool negative = (signExponent & 0x8000) != 0;
  const int field = signExponent & 0x7fff;
  const double infinity = negative ? -HUGE_VAL : HUGE_VAL;
  if (field == 0x7fff) return (significand << 1) != 0 ? 0.0 : infinity;  // NaN, infinity
  // value = significand * 2^(exponent - 63), the integer bit on top; zero
  // and the subnormals lie far below 2^-128.
  int exponent = field - 16383;
  if (field == 0 || exponent < -128) return 0.0;
  uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);  // the first dropped bit decides
  if ((kept >> 40) != 0) {  // rounded up to the next power of two
    kept >>= 1;
    ++exponent;
  }
  if (exponent > 1023) return infinity;
  const uint64_t fraction = kept & ((uint64_t{1} << 39) - 1);
  return BitCast<double>((uint64_t{negative} << 63) |
                         (static_cast<uint64_t>(exponent + 1023) << 52) | (fraction << 13));
}

std::array<uint8_t, 6> Real::ToBytes() const {
  std::array<uint8_t, 6> bytes{};
  if (value_ == 0.0) return bytes;
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value_), &exponent);  // [0.5, 1)
  // value = (1 + f / 2^39) * 2^(e - 129) with the hidden leading 1.
  const auto fraction = static_cast<uint64_t>(std::ldexp(mantissa, 40)) - (uint64_t{1} << 39);
  bytes[0] = static_cast<uint8_t>(exponent - 1 + 129);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (std::signbit(value_)) bytes[5] |= 0x80;
  return bytes;
}

Real Real::FromBytes(const uint8_t* bytes) {
  Real r;
  if (bytes[0] == 0) return r;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{bytes[1 + i]} << (8 * i);
  const bool negative = (fraction >> 39) & 1;
  fraction &= (uint64_t{1} << 39) - 1;
  const double magnitude =
      std::ldexp(static_cast<double>(fraction | (uint64_t{1} << 39)), bytes[0] - 129 - 39);
  r.value_ = negative ? -magnitude : magnitude;
  return r;
}

}  // namespace nordax
