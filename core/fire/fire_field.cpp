#include "fire/fire_field.h"

#include <array>
#include <cstring>

#include "base/row_kernels.h"
#include "base/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kBaseRow = 199 * kWidth;  // offsets 63680 to 63999
// Deliberate change: FireFall with more than 199 rows read below the
// screen; it stops at the last row whose pixels above lie on the screen.
constexpr int kLastFallRow = 199;

using Row = std::array<uint8_t, kWidth>;

// Columns 1 to 319 of a row into `self`, the copy a filter row reads its
// old values from, moved in the very blocks the filter reads (columns
// 1 + 32k, and the last block moved back to end at 318): each read then
// finds one whole move to take its bytes from while the moves are still on
// their way to memory. Column 319, which only the next row reads, goes
// first.
inline void CopyOnFilterBlocks(uint8_t* __restrict self, const uint8_t* __restrict row) {
  // Block by block with memcpy: moves one after another through a vector
  // value the compiler would join into one string move, which is slow to
  // start.
  std::memcpy(self + kWidth - kBlock, row + kWidth - kBlock, kBlock);
  ForEachBlock(1, 319, [&](int x0) { std::memcpy(self + x0, row + x0, kBlock); });
}

// One row of a filter, columns 1 to 318 at once. In the column-by-column
// order, when (x, y) is visited its neighbours at x - 1 and x in the row it
// reads (`fresh`) already hold their new values, while the one at x + 1 and
// the pixel itself still hold their old ones; `old` is the row `fresh` was
// before this pass wrote it, `self` receives the row itself as it was. So a
// whole row can be done at once from copies of the two rows as they were.
template <int kLowering>
inline void FilterRow(uint8_t* __restrict row, uint8_t* __restrict self,
                      const uint8_t* __restrict fresh, const uint8_t* __restrict old) {
  CopyOnFilterBlocks(self, row);
  ForEachBlock(1, 319, [&](int x0) {
    for (int x = x0; x < x0 + kBlock; ++x) {
      const uint8_t v = QuarterSum(self[x], fresh[x - 1], fresh[x], old[x + 1]);
      // v if v > 1, else 1; lowered: v - 1 if that is > 1, else 1.
      row[x] = kLowering == 0 ? (v > 1 ? v : uint8_t{1}) : (v > 2 ? uint8_t(v - 1) : uint8_t{1});
    }
  });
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
  Row buffers[2];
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
