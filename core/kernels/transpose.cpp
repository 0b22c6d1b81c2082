#include "kernels/transpose.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/transpose.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
// Four rounds of interleaving vector i with vector i + 8: each round turns
// the byte's (vector, lane) address, four bits each, one bit further round,
// so after four the two halves have swapped: the tile is turned.
template <class D>
HWY_INLINE void TurnTile(D d, hn::Vec<D> x[kTile]) {
  using V = hn::Vec<D>;
  for (int round = 0; round < 4; ++round) {
    V next[kTile];
    for (int i = 0; i < kTile / 2; ++i) {
      next[2 * i] = hn::InterleaveLower(d, x[i], x[i + kTile / 2]);
      next[2 * i + 1] = hn::InterleaveUpper(d, x[i], x[i + kTile / 2]);
    }
    for (int i = 0; i < kTile; ++i) x[i] = next[i];
  }
}
#endif

void TransposeTileVector(const uint8_t* const rows[kTile], uint8_t* out, int outStride) {
#if HWY_TARGET == HWY_SCALAR
  TransposeTilePlain(rows, out, outStride);
#else
  const hn::Full128<uint8_t> d;
  hn::Vec<decltype(d)> x[kTile];
  for (int i = 0; i < kTile; ++i) x[i] = hn::LoadU(d, rows[i]);
  TurnTile(d, x);
  for (int i = 0; i < kTile; ++i) hn::StoreU(x[i], d, out + i * outStride);
#endif
}

#if HWY_TARGET != HWY_SCALAR
// Two tiles side by side at once, one in each 128-bit half of a 256-bit
// vector (the interleaves work within the halves): the 16 rows' 32 bytes
// from rows[r] + offset, column c of the pair to out + c * outStride.
template <class D>
void TransposePairVector(D d, const uint8_t* const rows[kTile], int offset, uint8_t* out,
                         int outStride) {
  const hn::Half<D> half;
  hn::Vec<D> x[kTile];
  for (int i = 0; i < kTile; ++i) x[i] = hn::LoadU(d, rows[i] + offset);
  TurnTile(d, x);
  for (int i = 0; i < kTile; ++i) {
    hn::StoreU(hn::LowerHalf(half, x[i]), half, out + i * outStride);
    hn::StoreU(hn::UpperHalf(half, x[i]), half, out + (kTile + i) * outStride);
  }
}
#endif

void TransposeStripVector(const uint8_t* const rows[kTile], int tiles, int rowStep, uint8_t* out,
                          int outStride, int outStep) {
  int k = 0;
#if HWY_TARGET != HWY_SCALAR
  // Tiles whose rows follow on and whose columns land one under the other
  // go two at a time where the vectors are wide enough.
  const hn::CappedTag<uint8_t, 2 * kTile> pair;
  if (hn::Lanes(pair) == 2 * kTile && rowStep == kTile && outStep == kTile * outStride) {
    for (; k + 2 <= tiles; k += 2) {
      TransposePairVector(pair, rows, k * kTile, out + k * outStep, outStride);
    }
  }
#endif
  const uint8_t* at[kTile];
  for (; k < tiles; ++k) {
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
