#include "display/smear.h"

#include <array>

#include "kernels/smear_row.h"
#include "machine/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;

// x / 5 for x from 0 to 1275 (a sum of five bytes), as a table: one load
// instead of a multiply and a shift on the serial chain.
struct FifthTable {
  std::array<uint8_t, 5 * 255 + 1> value{};
  constexpr FifthTable() {
    for (int x = 0; x < static_cast<int>(value.size()); ++x) value[x] = static_cast<uint8_t>(x / 5);
  }
};
constexpr FifthTable kFifth;

// The pass is one chain through offsets 320 to 63679: with t the sum of the
// four values a pixel reads that are known before the chain reaches it (the
// pixel above, already new; itself, its right neighbour and the pixel below,
// still old), p[n] = (t[n] + p[n - 1]) / 5. Since floor((a + floor(b / 5)) /
// 5) = floor((5a + b) / 25) for whole numbers, three steps fold into one:
//
//   p[n] = (A[n] + p[n - 3]) / 125,   A[n] = 25 t[n] + 5 t[n - 1] + t[n - 2],
//
// and a wrong guess g for p[n - 3] (a byte) is off by at most 2 after one
// such step, by at most 1 after two, and after three almost never. So each
// row is computed as a whole in vectors from a guess, three steps deep, and
// then checked against the chain itself: the first pixel where
// E[n] != (t[n] + E[n - 1]) / 5 is where the guess failed, and from there
// the chain is followed one pixel at a time until it meets the estimate
// again. Where every pixel passes, the estimate is the chain: each pixel is
// the chain's step from the one before, and the one before the row is the
// chain's own.
//
// Row buffers hold kLead entries before column 0 for the three columns
// before it: the last three of the row before (for the first row of the
// pass, a virtual start that gives exactly the pixel before the pass).
constexpr int kLead = 16;
constexpr int kRow = kLead + kWidth;

struct ChainRows {
  alignas(32) std::array<uint16_t, kRow> t;     // the known sums
  alignas(32) std::array<uint16_t, kRow> a;     // A, three sums folded
  alignas(32) std::array<uint16_t, kRow> e[2];  // estimates, one step deeper each
};

// One row, as estimates and their check (kernels/smear_row.h): the known
// sums; A and a first estimate, from the guess that each pixel three
// columns back keeps its old value (where the image is smooth, as it soon
// is under repeated passes, the pass changes little and this estimate is
// already the chain); then, where it is not, two more estimates, each from
// the one before.
bool EstimateRow(uint8_t* row, ChainRows& rows) {
  return EstimateSmearRow(row, rows.t.data() + kLead, rows.a.data() + kLead,
                          rows.e[0].data() + kLead, rows.e[1].data() + kLead);
}

// Where the estimate is not the chain: the chain one pixel at a time from
// each column whose estimate is not the step from the pixel before, until
// it meets the estimate again. Up to such a column every pixel is the
// chain's, and after the meeting the estimate's own steps hold again.
void Mend(uint8_t* row, const uint16_t* e, const uint16_t* t) {
  int x = 0;
  while (x < kWidth) {
    if (e[x] == kFifth.value[t[x] + e[x - 1]]) {
      ++x;
      continue;
    }
    uint8_t left = row[x - 1];  // the chain's
    for (; x < kWidth; ++x) {
      const uint8_t p = kFifth.value[t[x] + left];
      row[x] = p;
      left = p;
      if (p == e[x]) break;
    }
    ++x;
  }
}

}  // namespace

void SmearScreen(Screen& screen) {
  ChainRows rows;
  uint16_t* t = rows.t.data() + kLead;
  uint16_t* e0 = rows.e[0].data() + kLead;
  uint16_t* e1 = rows.e[1].data() + kLead;
  // The virtual start: p = 0, 0, then the pixel before the pass, with sums
  // that make each the chain's step from the one before.
  const uint8_t before = screen[kWidth - 1];
  t[-2] = 0;
  t[-1] = static_cast<uint16_t>(5 * before);
  e0[-3] = e1[-3] = 0;
  e0[-2] = e1[-2] = 0;
  e0[-1] = e1[-1] = before;
  for (int y = 1; y <= 198; ++y) {
    uint8_t* row = &screen[y * kWidth];
    if (!EstimateRow(row, rows)) Mend(row, e0, t);
    // The row's last three pixels and sums come before the next row's.
    for (int i = 1; i <= 3; ++i) e0[-i] = e1[-i] = row[kWidth - i];
    t[-2] = t[kWidth - 2];
    t[-1] = t[kWidth - 1];
  }
}

void SmearBackScreen(Stage& stage) {
  SmearScreen(stage.backScreen);
}

}  // namespace nordax
