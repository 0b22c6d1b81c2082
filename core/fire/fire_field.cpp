#include "fire/fire_field.h"

#include "base/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kBaseRow = 199 * kWidth;  // offsets 63680 to 63999
// Deliberate change: FireFall with more than 199 rows read below the
// screen; it stops at the last row whose pixels above lie on the screen.
constexpr int kLastFallRow = 199;

// The smallest value a filter leaves in the body.
uint8_t Floor1(int16_t v) {
  return static_cast<uint8_t>(v > 1 ? v : 1);
}

// FireRise and FireCool: columns 1 to 318, each from row 198 up to row 1, so
// the pixel below and the one below-left are already new, the pixel itself
// and the one below-right not yet.
void RisePass(Screen& p, int16_t lowering) {
  for (int x = 1; x <= 318; ++x) {
    for (int y = 198; y >= 1; --y) {
      const int o = y * kWidth + x;
      const auto s =
          static_cast<uint16_t>(p[o] + p[o + kWidth - 1] + p[o + kWidth] + p[o + kWidth + 1]);
      p[o] = Floor1(static_cast<int16_t>((s >> 2) - lowering));
    }
  }
}

void FillBaseRow(Screen& p, uint8_t value) {
  for (int o = kBaseRow; o < kScreenBytes; ++o) p[o] = value;
}

}  // namespace

void FireRise(Screen& field) {
  RisePass(field, 0);
}

void FireCool(Screen& field) {
  RisePass(field, 1);
}

// The mirror of FireRise: rows 1 to `rows` top to bottom, each pixel with the
// three above it, so whatever sits in row 0 sinks through them in one pass.
void FireFall(Screen& p, uint8_t rows) {
  const int last = rows < kLastFallRow ? rows : kLastFallRow;
  for (int x = 1; x <= 318; ++x) {
    for (int y = 1; y <= last; ++y) {
      const int o = y * kWidth + x;
      const auto s =
          static_cast<uint16_t>(p[o] + p[o - kWidth - 1] + p[o - kWidth] + p[o - kWidth + 1]);
      p[o] = Floor1(static_cast<int16_t>(s >> 2));
    }
  }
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
