#include "base/real.h"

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
