#include "base/real.h"

#include <bit>
#include <cmath>

namespace nordax {

double Real::RoundToReal(Extended x) {
  if (std::isnan(x)) return 0.0;
  const Extended magnitude = std::fabs(x);
  if (magnitude < std::ldexp(Extended{1}, -128)) return 0.0;
  int exponent = 0;
  const Extended mantissa = std::frexp(magnitude, &exponent);  // [0.5, 1)
  const Extended scaled = std::ldexp(mantissa, 40);            // [2^39, 2^40)
  Extended kept = std::floor(scaled);
  if (scaled - kept >= Extended{0.5}) kept += 1;  // the first dropped bit decides
  const double stored = static_cast<double>(std::ldexp(kept, exponent - 40));
  return std::signbit(x) ? -stored : stored;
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
  const auto bits = std::bit_cast<uint64_t>(value_);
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
  const auto exponent = static_cast<uint64_t>(bytes[0] + kBiasDifference);
  r.value_ = std::bit_cast<double>(sign << 63 | exponent << kExponentShift |
                                   (fraction & kFractionMask) << kDroppedBits);
  return r;
}

}  // namespace nordax
