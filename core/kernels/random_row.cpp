#include "kernels/random_row.h"

#include "numbers/random.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/random_row.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Four vectors of generators, so that four multiplications are on their way
// at once: lane j of vector g draws byte g * lanes + j of each run of
// 4 * lanes bytes, and all lanes then move on a whole run of steps. The rest
// of the row, shorter than a run, is drawn one after another.
uint32_t DrawRandomRowVector(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base) {
#if HWY_TARGET == HWY_SCALAR
  return DrawRandomRowPlain(out, n, seed, range, base);
#else
  const hn::ScalableTag<uint32_t> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  using V = hn::Vec<decltype(d)>;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const int run = 4 * lanes;
  const int whole = n / run * run;
  if (whole == 0) return DrawRandomRowPlain(out, n, seed, range, base);
  constexpr int kMostLanes = HWY_MAX_BYTES / 4;
  alignas(64) uint32_t start[4 * kMostLanes];
  uint32_t s = seed;
  for (int k = 0; k < run; ++k) start[k] = s = kRandomStep.Apply(s);
  V v[4];
  for (int g = 0; g < 4; ++g) v[g] = hn::Load(d, start + g * lanes);
  const RandomJump jump = JumpOf(static_cast<uint32_t>(run));
  const V multiplier = hn::Set(d, jump.multiplier);
  const V increment = hn::Set(d, jump.increment);
  const V times = hn::Set(d, range);
  const V low_half = hn::Set(d, 0xFFFF);
  const V offset = hn::Set(d, base);
  for (int i = 0; i < whole; i += run) {
    for (int g = 0; g < 4; ++g) {
      // (seed x range) >> 32 in 32-bit lanes, from the seed's halves:
      // floor((hi x range + floor(lo x range / 2^16)) / 2^16).
      const V high = hn::Mul(hn::ShiftRight<16>(v[g]), times);
      const V low = hn::ShiftRight<16>(hn::Mul(hn::And(v[g], low_half), times));
      const V draw = hn::Add(hn::ShiftRight<16>(hn::Add(high, low)), offset);
      hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, draw)), d8, out + i + g * lanes);
      v[g] = hn::Add(hn::Mul(v[g], multiplier), increment);
    }
  }
  const uint32_t after = JumpOf(static_cast<uint32_t>(whole)).Apply(seed);
  return DrawRandomRowPlain(out + whole, n - whole, after, range, base);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {

uint32_t DrawRandomRowPlain(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base) {
  RandomGenerator random{seed};
  for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(random.Random(range) + base);
  return random.seed;
}

#ifdef NORDAX_HAVE_HIGHWAY
HWY_EXPORT(DrawRandomRowVector);

uint32_t DrawRandomRow(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base) {
  return HWY_DYNAMIC_DISPATCH(DrawRandomRowVector)(out, n, seed, range, base);
}
#else
uint32_t DrawRandomRow(uint8_t* out, int n, uint32_t seed, uint16_t range, uint8_t base) {
  return DrawRandomRowPlain(out, n, seed, range, base);
}
#endif

}  // namespace nordax
#endif
