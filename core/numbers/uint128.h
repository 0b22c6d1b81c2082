#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace nordax {

// A 128-bit unsigned value as two halves: the products, quotients and
// shifts of the software extended type. Plain 64-bit arithmetic, so it gives
// the same bits on every machine; the compiler's own 128-bit integer and the
// x86-64 divide only make it faster.
struct Uint128 {
  uint64_t hi = 0;
  uint64_t lo = 0;
  friend constexpr bool operator==(Uint128, Uint128) = default;
};

constexpr Uint128 Add(Uint128 a, Uint128 b, bool& carry) {
  Uint128 sum{a.hi + b.hi, a.lo + b.lo};
  const bool low_carry = sum.lo < a.lo;
  sum.hi += low_carry ? 1 : 0;
  carry = sum.hi < a.hi || (low_carry && sum.hi == a.hi);
  return sum;
}

// a - b, with a >= b.
constexpr Uint128 Subtract(Uint128 a, Uint128 b) {
  return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

constexpr int CountLeadingZeros(Uint128 a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

// 0 <= n < 128.
constexpr Uint128 ShiftLeft(Uint128 a, int n) {
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// Shifts right by n >= 0; every bit shifted out is ORed into bit 0, so that
// a rounding below still sees that something was lost.
constexpr Uint128 ShiftRightJam(Uint128 a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {0, (a.hi | a.lo) != 0 ? 1u : 0u};
  Uint128 kept;
  uint64_t lost = 0;
  if (n >= 64) {
    kept = {0, n == 64 ? a.hi : a.hi >> (n - 64)};
    lost = a.lo | (n == 64 ? 0 : a.hi << (128 - n));
  } else {
    kept = {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
    lost = a.lo << (64 - n);
  }
  kept.lo |= lost != 0 ? 1 : 0;
  return kept;
}

constexpr Uint128 MultiplyFull(uint64_t a, uint64_t b) {
#ifdef __SIZEOF_INT128__
  __extension__ typedef unsigned __int128 Native;
  const Native p = Native{a} * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  const uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
  const uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu)};
#endif
}

// n / d and n % d, for a divisor with its top bit set and n.hi < d, so that
// the quotient fits in 64 bits: two steps of 32-bit digits (Knuth's
// algorithm D as in Hacker's Delight).
constexpr uint64_t DividePortable(Uint128 n, uint64_t d, uint64_t& remainder) {
  constexpr uint64_t kDigit = uint64_t{1} << 32;
  const uint64_t d1 = d >> 32, d0 = d & 0xffffffffu;
  const uint64_t n1 = n.lo >> 32, n0 = n.lo & 0xffffffffu;
  uint64_t q1 = n.hi / d1;
  uint64_t rest = n.hi - q1 * d1;
  while (q1 >= kDigit || q1 * d0 > kDigit * rest + n1) {
    --q1;
    rest += d1;
    if (rest >= kDigit) break;
  }
  const uint64_t middle = n.hi * kDigit + n1 - q1 * d;  // modulo 2^64, as the algorithm needs
  uint64_t q0 = middle / d1;
  rest = middle - q0 * d1;
  while (q0 >= kDigit || q0 * d0 > kDigit * rest + n0) {
    --q0;
    rest += d1;
    if (rest >= kDigit) break;
  }
  remainder = middle * kDigit + n0 - q0 * d;
  return q1 * kDigit + q0;
}

// The same, by the machine's own 128-by-64-bit divide where it has one.
constexpr uint64_t Divide(Uint128 n, uint64_t d, uint64_t& remainder) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    uint64_t q = 0, r = 0;
    asm("divq %4" : "=a"(q), "=d"(r) : "0"(n.lo), "1"(n.hi), "rm"(d));
    remainder = r;
    return q;
  }
#endif
  return DividePortable(n, d, remainder);
}

}  // namespace nordax
