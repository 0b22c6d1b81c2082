#include "kernels/sign_noise.h"

#include <cstring>

#include "kernels/row_kernels.h"
#include "numbers/random.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/sign_noise.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Four vectors of generators make a run of output bytes 16 at a time, one
// 128-bit block of each: the top byte of each of the four 32-bit lanes of
// a block goes, by a byte shuffle within the block, to four places of the
// output block, the first vector's to places 0 to 3, the second's to 4 to 7,
// and so on. So output byte 16h + 4g + e comes from lane 4h + e of vector g,
// and that lane steps the generator for that byte. All lanes then move on
// as many steps as there are lanes, so every byte gets its own draw in order.
uint32_t DrawSignNoiseVector(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB) {
#if HWY_TARGET == HWY_SCALAR
  return DrawSignNoiseLanes(out, n, seed, clearA, clearB);
#else
  const hn::ScalableTag<uint32_t> d32;
  const hn::Repartition<uint8_t, decltype(d32)> d8;
  const hn::Repartition<int8_t, decltype(d32)> di8;
  const int lanes = static_cast<int>(hn::Lanes(d32));  // per vector
  const int run = 4 * lanes;                           // output bytes per step of all lanes
  if (run > kSignNoiseBlock) return DrawSignNoiseLanes(out, n, seed, clearA, clearB);
  // The generator of each lane as the draw of its first byte leaves it.
  alignas(64) uint32_t start[4 * (kSignNoiseBlock / 4)];
  uint32_t s = seed;
  for (int k = 0; k < run; ++k) {
    s = kRandomStep.Apply(s);
    const int h = k / 16, g = (k % 16) / 4, e = k % 4;
    start[g * lanes + 4 * h + e] = s;
  }
  // Byte 3 of each 32-bit lane, little-endian: its top byte; 0x80 gives 0.
  alignas(64) uint8_t pick[4][kSignNoiseBlock];
  for (int g = 0; g < 4; ++g) {
    for (int b = 0; b < 4 * lanes; ++b) {
      const int place = b % 16;
      pick[g][b] = place / 4 == g ? static_cast<uint8_t>(4 * (place % 4) + 3) : 0x80;
    }
  }
  auto v0 = hn::Load(d32, start), v1 = hn::Load(d32, start + lanes);
  auto v2 = hn::Load(d32, start + 2 * lanes), v3 = hn::Load(d32, start + 3 * lanes);
  const auto p0 = hn::Load(d8, pick[0]), p1 = hn::Load(d8, pick[1]);
  const auto p2 = hn::Load(d8, pick[2]), p3 = hn::Load(d8, pick[3]);
  const RandomJump jump = JumpOf(static_cast<uint32_t>(run));
  const auto multiplier = hn::Set(d32, jump.multiplier);
  const auto increment = hn::Set(d32, jump.increment);
  const auto zero = hn::Zero(di8);
  for (int i = 0; i < n; i += run) {
    const auto tops = hn::Or(hn::Or(hn::TableLookupBytesOr0(hn::BitCast(d8, v0), p0),
                                    hn::TableLookupBytesOr0(hn::BitCast(d8, v1), p1)),
                             hn::Or(hn::TableLookupBytesOr0(hn::BitCast(d8, v2), p2),
                                    hn::TableLookupBytesOr0(hn::BitCast(d8, v3), p3)));
    // 0 - the top bit: 255 where the byte is negative.
    const auto noise = hn::VecFromMask(di8, hn::Lt(hn::BitCast(di8, tops), zero));
    hn::StoreU(hn::BitCast(d8, noise), d8, out + i);
    hn::StoreU(hn::Zero(d8), d8, clearA + i);
    hn::StoreU(hn::Zero(d8), d8, clearB + i);
    v0 = hn::Add(hn::Mul(v0, multiplier), increment);
    v1 = hn::Add(hn::Mul(v1, multiplier), increment);
    v2 = hn::Add(hn::Mul(v2, multiplier), increment);
    v3 = hn::Add(hn::Mul(v3, multiplier), increment);
  }
  return JumpOf(static_cast<uint32_t>(n)).Apply(seed);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {

// Lane j of a block of kLanes holds the generator as the draw for offset
// i + j leaves it, and all lanes move on kLanes steps at once.
constexpr int kLanes = 64;
static_assert(kSignNoiseBlock % kLanes == 0);

NORDAX_ROW_KERNEL void DrawLanes(uint8_t* __restrict out, int n, uint32_t* __restrict lanes) {
  constexpr RandomJump kJump = JumpOf(kLanes);
  for (int i = 0; i < n; i += kLanes) {
    for (int j = 0; j < kLanes; ++j) {
      // Random(2) = (seed x 2) div 2^32: the seed's top bit.
      out[i + j] = static_cast<uint8_t>(0 - (lanes[j] >> 31));
      lanes[j] = kJump.Apply(lanes[j]);
    }
  }
}

uint32_t DrawSignNoiseLanes(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB) {
  std::memset(clearA, 0, static_cast<size_t>(n));
  std::memset(clearB, 0, static_cast<size_t>(n));
  uint32_t lanes[kLanes];
  uint32_t s = seed;
  for (uint32_t& lane : lanes) lane = s = kRandomStep.Apply(s);
  DrawLanes(out, n, lanes);
  return JumpOf(static_cast<uint32_t>(n)).Apply(seed);
}

#ifdef NORDAX_HAVE_HIGHWAY
HWY_EXPORT(DrawSignNoiseVector);

uint32_t DrawSignNoise(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB) {
  return HWY_DYNAMIC_DISPATCH(DrawSignNoiseVector)(out, n, seed, clearA, clearB);
}
#else
uint32_t DrawSignNoise(uint8_t* out, int n, uint32_t seed, uint8_t* clearA, uint8_t* clearB) {
  return DrawSignNoiseLanes(out, n, seed, clearA, clearB);
}
#endif

}  // namespace nordax
#endif
