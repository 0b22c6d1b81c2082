#pragma once

#include <cstdint>

#include "numbers/extended.h"

namespace nordax {

// k steps of the generator at once: seed := seed * multiplier + increment
// (modulo 2^32), the same as stepping k times.
struct RandomJump {
  uint32_t multiplier = 1;
  uint32_t increment = 0;

  constexpr uint32_t Apply(uint32_t seed) const { return seed * multiplier + increment; }
  // This jump, then `next`.
  constexpr RandomJump Then(RandomJump next) const {
    return {multiplier * next.multiplier, increment * next.multiplier + next.increment};
  }
};

constexpr RandomJump kRandomStep{134775813u, 1u};

constexpr RandomJump JumpOf(uint32_t steps) {
  RandomJump result;
  RandomJump power = kRandomStep;
  for (; steps != 0; steps >>= 1) {
    if (steps & 1) result = result.Then(power);
    power = power.Then(power);
  }
  return result;
}

// The show's one generator. It starts at 0 and is never seeded from the
// clock, so every run draws the same numbers in the same order.
struct RandomGenerator {
  uint32_t seed = 0;

  void Step() { seed = kRandomStep.Apply(seed); }

  // 0 to n - 1.
  uint16_t Random(uint16_t n) {
    Step();
    return static_cast<uint16_t>((uint64_t{seed} * n) >> 32);
  }

  // One step, then the u with RandomReal() = u / 2^32 for that step.
  uint32_t RandomRealBits() {
    Step();
    return seed ^ 0x80000000u;  // the seed as signed, plus 2^31
  }

  // 0 <= r < 1.
  Extended RandomReal() {
    Step();
    const auto as_signed = static_cast<int32_t>(seed);
    return (static_cast<Extended>(as_signed) + Extended{int64_t{1} << 31}) /
           Extended{int64_t{1} << 32};
  }
};

}  // namespace nordax
