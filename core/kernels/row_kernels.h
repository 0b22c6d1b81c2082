#pragma once

#include <cstdint>
#include <cstring>

namespace nordax {

// The filters' row loops are written so that the compiler vectorises them.
// Where the build can make clones (NORDAX_CLONE_KERNELS: x86 on Linux) each
// is built twice, for AVX2 and for the baseline, and the processor picks one
// at load time; elsewhere (aarch64, WebAssembly, Windows) the one build uses
// what the target has. Either way it is the same source and gives the same
// bytes.
#if defined(NORDAX_CLONE_KERNELS)
#define NORDAX_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define NORDAX_ROW_KERNEL
#endif

// Vector-sized blocks for row loops: a loop of a fixed kBlock iterations
// becomes a few whole vector instructions, with no scalar remainder.
constexpr int kBlock = 32;

// One block of kBlock bytes moved whole: through the compilers' generic
// vector type, which a row kernel built for 32-byte vectors moves with one
// load and one store (a memcpy of 32 bytes it would cut in two halves), and
// which any other build moves in whatever pieces it has. (A loop of such
// moves over a run of bytes may become one string move: see the object
// code where that matters.)
using BlockBytes = uint8_t __attribute__((vector_size(kBlock), aligned(1)));
inline void MoveBlock(uint8_t* to, const uint8_t* from) {
  BlockBytes block;
  std::memcpy(&block, from, kBlock);
  std::memcpy(to, &block, kBlock);
}

// n bytes, a vector at a time (n a multiple of kBlock): a plain memcpy of a
// row would become a slow string instruction.
inline void CopyBlocks(uint8_t* to, const uint8_t* from, int n) {
  for (int i = 0; i < n; i += kBlock) MoveBlock(to + i, from + i);
}

// Any n bytes without a string instruction: 16 at a time, the last 16
// moved back to end at n; shorter ones byte by byte. The areas must not
// overlap.
inline void CopyBytes(uint8_t* to, const uint8_t* from, int n) {
  if (n < 16) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (int i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
  std::memcpy(to + n - 16, from + n - 16, 16);
}

// As CopyBytes, a whole vector block at a time where there is room: in a
// row kernel built for wide vectors, one instruction per block.
inline void CopyWide(uint8_t* to, const uint8_t* from, int n) {
  if (n < kBlock) {
    CopyBytes(to, from, n);
    return;
  }
  for (int i = 0; i + kBlock < n; i += kBlock) MoveBlock(to + i, from + i);
  MoveBlock(to + n - kBlock, from + n - kBlock);
}

inline void FillBytes(uint8_t* to, uint8_t value, int n) {
  if (n < 16) {
    for (int i = 0; i < n; ++i) to[i] = value;
    return;
  }
  for (int i = 0; i + 16 < n; i += 16) std::memset(to + i, value, 16);
  std::memset(to + n - 16, value, 16);
}

// floor((a + b + c + d) / 4) without leaving 8 bits, from rounding-up
// averages (one instruction on most processors): u and v are the pairs'
// halves rounded up, and their own rounded-up half overshoots by 1 exactly
// when anything was rounded up on the way (an odd pair, or u + v odd).
inline uint8_t QuarterSum(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const auto u = static_cast<uint8_t>((a + b + 1) >> 1);
  const auto v = static_cast<uint8_t>((c + d + 1) >> 1);
  const auto up = static_cast<uint8_t>((u + v + 1) >> 1);
  return static_cast<uint8_t>(up - (((u ^ v) | (a ^ b) | (c ^ d)) & 1));
}

}  // namespace nordax
