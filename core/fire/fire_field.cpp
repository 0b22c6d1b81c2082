#include "fire/fire_field.h"

#include <array>
#include <cstring>

#include "kernels/row_kernels.h"
#include "machine/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kBaseRow = 199 * kWidth;  // offsets 63680 to 63999
// Deliberate change: FireFall with more than 199 rows read below the
// screen; it stops at the last row whose pixels above lie on the screen.
constexpr int kLastFallRow = 199;

using Row = std::array<uint8_t, kWidth>;

// A row is ten whole blocks (the screen and the row copies are aligned to
// them). Each block is read from the rows as the last row wrote them, in
// the same blocks, so the processor can hand a store that is still on its
// way straight to the load; the neighbours one column either side are then
// taken from the blocks next door in registers.
constexpr int kRowBlocks = kWidth / kBlock;
static_assert(kRowBlocks * kBlock == kWidth);

// The helpers and the row loop pass whole vectors by value, which the
// compilers warn changes the calling convention between builds with and without AVX
// (at the end of the file, so the warning stays off to the end); they are
// always inlined into the row kernels, so no such call is made.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

[[gnu::always_inline]] inline BlockBytes LoadBlock(const uint8_t* from) {
  BlockBytes block;
  std::memcpy(&block, from, kBlock);
  return block;
}

// (before ++ here)[31 .. 62]: each column's left neighbour.
[[gnu::always_inline]] inline BlockBytes ShiftedRight(BlockBytes before, BlockBytes here) {
  return __builtin_shufflevector(before, here, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                                 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,
                                 61, 62);
}

// (here ++ next)[1 .. 32]: each column's right neighbour.
[[gnu::always_inline]] inline BlockBytes ShiftedLeft(BlockBytes here, BlockBytes next) {
  return __builtin_shufflevector(here, next, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
}

// Clang leaves the byte loop of FilterRow as bytes; for it, the same
// arithmetic in operations on whole vectors, with
// (a + b + 1) / 2 = (a | b) - ((a ^ b) >> 1) never leaving 8 bits.
template <int kLowering>
[[gnu::always_inline]] inline BlockBytes WholeBlockFiltered(BlockBytes was, BlockBytes left,
                                                            BlockBytes here, BlockBytes right) {
  const auto half = [](BlockBytes a, BlockBytes b) { return (a | b) - ((a ^ b) >> 1); };
  const BlockBytes u = half(was, left);
  const BlockBytes v = half(here, right);
  const BlockBytes sum = half(u, v) - (((u ^ v) | (was ^ left) | (here ^ right)) & 1);
  // The lowered floor is max(v, 2) - 1.
  const BlockBytes floor = BlockBytes{} + uint8_t{kLowering == 0 ? 1 : 2};
  const BlockBytes high = sum > floor ? sum : floor;
  return kLowering == 0 ? high : high - 1;
}

// One row of a filter, columns 1 to 318 at once. In the column-by-column
// order, when (x, y) is visited its neighbours at x - 1 and x in the row it
// reads (`fresh`) already hold their new values, while the one at x + 1 and
// the pixel itself still hold their old ones; `old` is the row `fresh` was
// before this pass wrote it, `self` receives the row itself as it was. So a
// whole row can be done at once from copies of the two rows as they were.
// Columns 0 and 319 are worked out with the rest and then kept as they were.
template <int kLowering>
inline void FilterRow(uint8_t* __restrict row, uint8_t* __restrict self,
                      const uint8_t* __restrict fresh, const uint8_t* __restrict old) {
  BlockBytes freshBefore{};
  BlockBytes freshHere = LoadBlock(fresh);
  BlockBytes oldHere = LoadBlock(old);
#pragma GCC unroll 10
  for (int k = 0; k < kRowBlocks; ++k) {
    const int x0 = k * kBlock;
    const bool last = k + 1 == kRowBlocks;
    const BlockBytes freshNext = last ? BlockBytes{} : LoadBlock(fresh + x0 + kBlock);
    const BlockBytes oldNext = last ? BlockBytes{} : LoadBlock(old + x0 + kBlock);
    const BlockBytes was = LoadBlock(row + x0);
    std::memcpy(self + x0, &was, kBlock);
    const BlockBytes left = ShiftedRight(freshBefore, freshHere);
    const BlockBytes right = ShiftedLeft(oldHere, oldNext);
#if defined(__GNUC__) && !defined(__clang__)
    // GCC makes whole-vector averages (pavgb and the like) of this loop.
    BlockBytes now;
    for (int i = 0; i < kBlock; ++i) {
      const uint8_t v = QuarterSum(was[i], left[i], freshHere[i], right[i]);
      // v if v > 1, else 1; lowered: v - 1 if that is > 1, else 1.
      now[i] = kLowering == 0 ? (v > 1 ? v : uint8_t{1}) : (v > 2 ? uint8_t(v - 1) : uint8_t{1});
    }
#else
    BlockBytes now = WholeBlockFiltered<kLowering>(was, left, freshHere, right);
#endif
    if (k == 0) now[0] = was[0];
    if (last) now[kBlock - 1] = was[kBlock - 1];
    std::memcpy(row + x0, &now, kBlock);
    freshBefore = freshHere;
    freshHere = freshNext;
    oldHere = oldNext;
  }
}

// The two filters' rows, each built for the processor's vector units.
NORDAX_ROW_KERNEL void AverageRow(uint8_t* __restrict row, uint8_t* __restrict self,
                                  const uint8_t* __restrict fresh, const uint8_t* __restrict old) {
  FilterRow<0>(row, self, fresh, old);
}
NORDAX_ROW_KERNEL void LoweredAverageRow(uint8_t* __restrict row, uint8_t* __restrict self,
                                         const uint8_t* __restrict fresh,
                                         const uint8_t* __restrict old) {
  FilterRow<1>(row, self, fresh, old);
}

// Rows `first` to `last` (either way round), each reading its neighbour row
// `toward` (+1: the row below, -1: the row above), which the pass has
// already written or, for the first row, never writes.
template <int kLowering>
void FilterRows(Screen& p, int first, int last, int toward) {
  alignas(kBlock) Row buffers[2];
  Row* old = &buffers[0];
  Row* self = &buffers[1];
  CopyBlocks(old->data(), &p[(first + toward) * kWidth], kWidth);
  const int step = first <= last ? 1 : -1;
  for (int y = first; y != last + step; y += step) {
    uint8_t* row = &p[y * kWidth];
    if constexpr (kLowering == 0) {
      AverageRow(row, self->data(), row + toward * kWidth, old->data());
    } else {
      LoweredAverageRow(row, self->data(), row + toward * kWidth, old->data());
    }
    std::swap(old, self);
  }
}

void FillBaseRow(Screen& p, uint8_t value) {
  std::memset(&p[kBaseRow], value, kWidth);
}

}  // namespace

void FireRise(Screen& field) {
  FilterRows<0>(field, 198, 1, +1);
}

void FireCool(Screen& field) {
  FilterRows<1>(field, 198, 1, +1);
}

// The mirror of FireRise: rows 1 to `rows` top to bottom, each reading the
// row above, so whatever sits in row 0 sinks through them in one pass.
void FireFall(Screen& p, uint8_t rows) {
  const int last = rows < kLastFallRow ? rows : kLastFallRow;
  if (last >= 1) FilterRows<0>(p, 1, last, -1);
}

void SetFireBase(Screen& field, uint8_t value) {
  FillBaseRow(field, value);
  FireCool(field);
}

// The jitter wraps: 255 + 1 is 0, which leaves dark gaps at the foot of the
// fire.
void JitterFireBase(Stage& stage) {
  Screen& p = stage.backScreen;
  FillBaseRow(p, 255);
  for (int o = kBaseRow; o < kScreenBytes; ++o) {
    const uint16_t a = stage.random.Random(5);
    const uint16_t b = stage.random.Random(3);
    p[o] = static_cast<uint8_t>(p[o] - b + a);
  }
  FireCool(p);
}

void ClearFireBorder(Screen& p) {
  for (int x = 0; x < kWidth; ++x) p[x] = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    p[y * kWidth] = 0;
    p[y * kWidth + 319] = 0;
  }
}

void ClearFireBorderAndBase(Screen& p) {
  for (int x = 0; x < kWidth; ++x) {
    p[x] = 0;
    p[kBaseRow + x] = 0;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    p[y * kWidth] = 0;
    p[y * kWidth + 319] = 0;
  }
}

}  // namespace nordax
