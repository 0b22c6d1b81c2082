#include "numbers/soft_trig.h"

#include <array>

#include "numbers/two_over_pi.h"

namespace nordax {
namespace {

using Parts = SoftExtended::Parts;
constexpr int kBias = SoftExtended::kBias;

constexpr uint64_t kHalfPi = 0xc90fdaa22168c235;     // pi/2 * 2^63, rounded
constexpr uint64_t kQuarterPi = 0xc90fdaa22168c235;  // pi/4 * 2^64, rounded up

// v / n, by 32-bit digits.
constexpr Uint128 DivideSmall(Uint128 v, uint32_t n) {
  const uint64_t digits[4] = {v.hi >> 32, v.hi & 0xffffffffu, v.lo >> 32, v.lo & 0xffffffffu};
  uint64_t quotient[4] = {};
  uint64_t rest = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t part = (rest << 32) | digits[i];
    quotient[i] = part / n;
    rest = part % n;
  }
  return {(quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]};
}

// The Taylor coefficients 1/n! in 63-bit fixed point: sine[i] = 1/(2i+1)!,
// cosine[i] = 1/(2i)!. Ten of each leave out less than 2^-67 for |r| <= pi/4.
constexpr int kTerms = 10;
struct Series {
  std::array<uint64_t, kTerms> sine{};
  std::array<uint64_t, kTerms> cosine{};
};

constexpr Series MakeSeries() {
  Series s;
  Uint128 term{uint64_t{1} << 63, 0};  // 1/n! in 127-bit fixed point
  for (uint32_t n = 0; n < 2 * kTerms; ++n) {
    if (n > 0) term = DivideSmall(term, n);
    const uint64_t rounded = term.hi + (term.lo >> 63);
    if (n % 2 == 0) {
      s.cosine[n / 2] = rounded;
    } else {
      s.sine[n / 2] = rounded;
    }
  }
  return s;
}
constexpr Series kSeries = MakeSeries();

// c[0] - z (c[1] - z (c[2] - ...)) with the coefficients in 63-bit and z in
// 64-bit fixed point. Each term is below a sixth of the one before, so every
// partial sum stays positive.
uint64_t Polynomial(const std::array<uint64_t, kTerms>& c, uint64_t z) {
  uint64_t sum = c[kTerms - 1];
  for (int i = kTerms - 2; i >= 0; --i) sum = c[i] - MultiplyFull(z, sum).hi;
  return sum;
}

// The argument less a multiple of pi/2: x = r + quadrant * pi/2 (modulo
// 2 pi) with |r| <= pi/4, |r| = significand * 2^(exponent - 63).
struct Reduced {
  int quadrant = 0;
  bool negative = false;
  int exponent = 0;
  uint64_t significand = 0;  // 0 when r is 0
};

// 192 bits of 2/pi from the bit at `start` (0 is the first bit after the
// binary point), most significant word first.
std::array<uint64_t, 3> TwoOverPiWindow(int start) {
  const int word = start / 64;
  const int offset = start % 64;
  std::array<uint64_t, 3> w{};
  for (int i = 0; i < 3; ++i) {
    w[i] = kTwoOverPi[word + i] << offset;
    if (offset != 0) w[i] |= kTwoOverPi[word + i + 1] >> (64 - offset);
  }
  return w;
}

// 64 bits of a 256-bit value (words lowest first) from bit `at` up.
uint64_t BitsAt(const std::array<uint64_t, 4>& v, int at) {
  const int word = at / 64;
  const int offset = at % 64;
  const uint64_t low = word < 4 ? v[word] : 0;
  const uint64_t high = word + 1 < 4 ? v[word + 1] : 0;
  return offset == 0 ? low : (low >> offset) | (high << (64 - offset));
}

// Payne and Hanek's reduction: x * 2/pi modulo 4, from only those bits of
// 2/pi that do not make a multiple of 4 with the significand.
Reduced Reduce(const Parts& x) {
  const int e = x.exponent - kBias;  // |x| = significand * 2^(e - 63)
  if (e < -1 || (e == -1 && x.significand < kQuarterPi)) return {0, false, e, x.significand};
  // Bit j of 2/pi (from 1) adds significand * 2^(e - 63 - j): a multiple of
  // 4 for j <= e - 65. The bits after the window add less than 2^-126.
  const int first = e - 64 > 1 ? e - 64 : 1;
  const std::array<uint64_t, 3> w = TwoOverPiWindow(first - 1);
  const Uint128 p0 = MultiplyFull(x.significand, w[2]);
  const Uint128 p1 = MultiplyFull(x.significand, w[1]);
  const Uint128 p2 = MultiplyFull(x.significand, w[0]);
  std::array<uint64_t, 4> product{p0.lo, p0.hi + p1.lo, 0, 0};
  const uint64_t carry1 = product[1] < p0.hi ? 1 : 0;
  product[2] = p1.hi + carry1 + p2.lo;
  const uint64_t carry2 = product[2] < p2.lo ? 1 : 0;
  product[3] = p2.hi + carry2;
  // The product's binary point: the quadrant above it, the fraction below.
  const int point = first + 254 - e;
  Reduced r;
  r.quadrant = static_cast<int>(BitsAt(product, point) & 3);
  Uint128 fraction{BitsAt(product, point - 64), BitsAt(product, point - 128)};
  if ((fraction.hi >> 63) != 0) {  // half a quadrant or more: r = (fraction - 1) * pi/2
    ++r.quadrant;
    r.negative = true;
    fraction = {~fraction.hi + (fraction.lo == 0 ? 1 : 0), ~fraction.lo + 1};
  }
  r.quadrant &= 3;
  if (fraction == Uint128{}) return r;
  const int shift = CountLeadingZeros(fraction);
  Uint128 scaled = MultiplyFull(ShiftLeft(fraction, shift).hi, kHalfPi);
  const int top = (scaled.hi >> 63) != 0 ? 0 : 1;
  scaled = ShiftLeft(scaled, top);
  r.exponent = -shift - top;
  r.significand = scaled.hi;
  return r;
}

// r^2 in 64-bit fixed point (|r| < 1).
uint64_t Square(const Reduced& r) {
  const int shift = 62 - 2 * r.exponent;  // at least 64
  if (shift >= 128) return 0;
  return MultiplyFull(r.significand, r.significand).hi >> (shift - 64);
}

// sin |r|, with the sign given.
SoftExtended SineOf(const Reduced& r, bool negative) {
  if (r.significand == 0) return SoftExtended::Zero(negative);
  const uint64_t series = Polynomial(kSeries.sine, Square(r));  // sin r / r
  // Both factors are in [1/2, 1] of their scale: the product's top bit is
  // one or two below the top.
  const Uint128 product = MultiplyFull(r.significand, series);
  const int top = CountLeadingZeros(product);
  return SoftExtended::RoundAndPack(negative, r.exponent + 1 - top + kBias,
                                    ShiftLeft(product, top));
}

// cos r, with the sign given.
SoftExtended CosineOf(const Reduced& r, bool negative) {
  const uint64_t series =
      r.significand == 0 ? kSeries.cosine[0] : Polynomial(kSeries.cosine, Square(r));
  const int top = std::countl_zero(series);
  return SoftExtended::RoundAndPack(negative, kBias - top, Uint128{series << top, 0});
}

}  // namespace

SoftExtended SoftSin(SoftExtended x) {
  if (x.IsSpecial()) return SoftExtended::DefaultNaN();
  if (x.IsZero()) return x;
  const Reduced r = Reduce(x.Unpack());
  // sin(r + q pi/2) is sin r, cos r, -sin r, -cos r.
  const bool flip = x.IsNegative() != (r.quadrant >= 2);
  return (r.quadrant & 1) != 0 ? CosineOf(r, flip) : SineOf(r, flip != r.negative);
}

SoftExtended SoftCos(SoftExtended x) {
  if (x.IsSpecial()) return SoftExtended::DefaultNaN();
  if (x.IsZero()) return 1;
  const Reduced r = Reduce(x.Unpack());
  // cos(r + q pi/2) is cos r, -sin r, -cos r, sin r.
  const bool flip = r.quadrant == 1 || r.quadrant == 2;
  return (r.quadrant & 1) != 0 ? SineOf(r, flip != r.negative) : CosineOf(r, flip);
}

}  // namespace nordax
