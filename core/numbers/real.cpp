#include "numbers/real.h"

#include <cmath>

#include "numbers/bit_cast.h"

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

double Real::RoundDoubleOutOfRange(double v) {
  return RoundToReal(ExtendedFromDouble(v));
}

std::array<uint8_t, 6> Real::ToBytes() const {
  std::array<uint8_t, 6> bytes;
  WriteBytes(bytes.data());
  return bytes;
}

}  // namespace nordax
