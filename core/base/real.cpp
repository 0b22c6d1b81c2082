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

// A stored value is a double with at most 40 significant bits and an
// exponent the 6-byte form can hold, so the two forms map bit for bit: the
// double's top 39 fraction bits are the Real's, and the exponents differ by
// the two biases (1023 and 129) alone.
namespace {
constexpr int kExponentShift = 52;
constexpr int kDroppedBits = 52 - 39;  // the double's fraction bits the Real has not
constexpr uint64_t kFractionMask = (uint64_t{1} << 39) - 1;
constexpr int kBiasDifference = 1023 - 129;
}  // namespace

std::array<uint8_t, 6> Real::ToBytes() const {
  std::array<uint8_t, 6> bytes;
  WriteBytes(bytes.data());
  return bytes;
}

void Real::WriteBytes(uint8_t* at) const {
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

Real Real::FromBytes(const uint8_t* bytes) {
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

}  // namespace nordax
