#include "display/smear.h"

#include <array>

#include "base/row_kernels.h"
#include "base/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;

// x / 5 for x from 0 to 1275 (a sum of five bytes), as a table: one load
// instead of a multiply and a shift on the pass's serial chain.
struct FifthTable {
  std::array<uint8_t, 5 * 255 + 1> value{};
  constexpr FifthTable() {
    for (int x = 0; x < static_cast<int>(value.size()); ++x) value[x] = static_cast<uint8_t>(x / 5);
  }
};
constexpr FifthTable kFifth;

// Of the five values each pixel of row y sums, four are known before the
// row starts: the row above is finished, and the pixel itself, its right
// neighbour (for x = 319 the first pixel of the row below) and the pixel
// below are not yet written. Only the left neighbour is new from this row.
NORDAX_ROW_KERNEL void KnownSums(uint16_t* __restrict t, const uint8_t* __restrict row) {
  for (int x = 0; x < kWidth; ++x) {
    t[x] = static_cast<uint16_t>(row[x - kWidth] + row[x] + row[x + 1] + row[x + kWidth]);
  }
}

// The left neighbour is a true chain along the row: p[x] = (t[x] + p[x-1]) / 5.
// Since floor((a + floor(b / 5)) / 5) = floor((5a + b) / 25) for integers,
// four steps are one: p[x+3] = (t[x] + 5 t[x+1] + 25 t[x+2] + 125 t[x+3] +
// p[x-1]) / 625, one add and one division once p[x-1] is known. So the
// chain runs four pixels at a time, and the three between follow from
// p[x-1] off the chain.
void SmearRow(uint8_t* __restrict row, const uint16_t* __restrict t, uint32_t left) {
  for (int x = 0; x < kWidth; x += 4) {
    const uint32_t t0 = t[x], t1 = t[x + 1], t2 = t[x + 2], t3 = t[x + 3];
    const uint32_t ahead = t0 + 5 * (t1 + 5 * (t2 + 5 * t3));
    const uint8_t p0 = kFifth.value[t0 + left];
    const uint8_t p1 = kFifth.value[t1 + p0];
    const uint8_t p2 = kFifth.value[t2 + p1];
    left = (ahead + left) / 625;
    row[x] = p0;
    row[x + 1] = p1;
    row[x + 2] = p2;
    row[x + 3] = static_cast<uint8_t>(left);
  }
}

}  // namespace

// In offset order: the pixel above and the one to the left are already new.
// At the left edge the left neighbour is the last pixel of the row above.
void SmearScreen(Screen& p) {
  std::array<uint16_t, kWidth> sums;
  for (int y = 1; y <= 198; ++y) {
    uint8_t* row = &p[y * kWidth];
    KnownSums(sums.data(), row);
    SmearRow(row, sums.data(), row[-1]);
  }
}

void SmearBackScreen(Stage& stage) {
  SmearScreen(stage.backScreen);
}

}  // namespace nordax
