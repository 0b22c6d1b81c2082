#include "fire/fire_field.h"

#include <cstring>

#include "kernels/average_row.h"
#include "machine/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kBaseRow = 199 * kWidth;  // offsets 63680 to 63999
// Deliberate change: FireFall with more than 199 rows read below the
// screen; it stops at the last row whose pixels above lie on the screen.
constexpr int kLastFallRow = 199;

void FillBaseRow(Screen& p, uint8_t value) {
  std::memset(&p[kBaseRow], value, kWidth);
}

}  // namespace

void FireRise(Screen& field) {
  AverageRows(field.data(), 198, 1, +1, false);
}

void FireCool(Screen& field) {
  AverageRows(field.data(), 198, 1, +1, true);
}

// The mirror of FireRise: rows 1 to `rows` top to bottom, each reading the
// row above, so whatever sits in row 0 sinks through them in one pass.
void FireFall(Screen& p, uint8_t rows) {
  const int last = rows < kLastFallRow ? rows : kLastFallRow;
  if (last >= 1) AverageRows(p.data(), 1, last, -1, false);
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
