#include "base/transpose.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "base/transpose.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Four rounds of interleaving vector i with vector i + 8: each round turns
// the byte's (vector, lane) address, four bits each, one bit further round,
// so after four the two halves have swapped: the tile is turned.
void TransposeTileVector(const uint8_t* const rows[kTile], uint8_t* out, int outStride) {
#if HWY_TARGET == HWY_SCALAR
  TransposeTilePlain(rows, out, outStride);
#else
  const hn::Full128<uint8_t> d;
  using V = hn::Vec<decltype(d)>;
  V x[kTile];
  for (int i = 0; i < kTile; ++i) x[i] = hn::LoadU(d, rows[i]);
  for (int round = 0; round < 4; ++round) {
    V next[kTile];
    for (int i = 0; i < kTile / 2; ++i) {
      next[2 * i] = hn::InterleaveLower(d, x[i], x[i + kTile / 2]);
      next[2 * i + 1] = hn::InterleaveUpper(d, x[i], x[i + kTile / 2]);
    }
    for (int i = 0; i < kTile; ++i) x[i] = next[i];
  }
  for (int i = 0; i < kTile; ++i) hn::StoreU(x[i], d, out + i * outStride);
#endif
}

void TransposeStripVector(const uint8_t* const rows[kTile], int tiles, int rowStep, uint8_t* out,
                          int outStride, int outStep) {
  const uint8_t* at[kTile];
  for (int k = 0; k < tiles; ++k) {
    for (int i = 0; i < kTile; ++i) at[i] = rows[i] + k * rowStep;
    TransposeTileVector(at, out + k * outStep, outStride);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {

void TransposeTilePlain(const uint8_t* const rows[kTile], uint8_t* out, int outStride) {
  for (int r = 0; r < kTile; ++r) {
    for (int c = 0; c < kTile; ++c) out[c * outStride + r] = rows[r][c];
  }
}

#ifdef NORDAX_HAVE_HIGHWAY
HWY_EXPORT(TransposeTileVector);
HWY_EXPORT(TransposeStripVector);

void TransposeTile(const uint8_t* const rows[kTile], uint8_t* out, int outStride) {
  HWY_DYNAMIC_DISPATCH(TransposeTileVector)(rows, out, outStride);
}

void TransposeStrip(const uint8_t* const rows[kTile], int tiles, int rowStep, uint8_t* out,
                    int outStride, int outStep) {
  HWY_DYNAMIC_DISPATCH(TransposeStripVector)(rows, tiles, rowStep, out, outStride, outStep);
}
#else
void TransposeTile(const uint8_t* const rows[kTile], uint8_t* out, int outStride) {
  TransposeTilePlain(rows, out, outStride);
}

void TransposeStrip(const uint8_t* const rows[kTile], int tiles, int rowStep, uint8_t* out,
                    int outStride, int outStep) {
  const uint8_t* at[kTile];
  for (int k = 0; k < tiles; ++k) {
    for (int i = 0; i < kTile; ++i) at[i] = rows[i] + k * rowStep;
    TransposeTilePlain(at, out + k * outStep, outStride);
  }
}
#endif

}  // namespace nordax
#endif
