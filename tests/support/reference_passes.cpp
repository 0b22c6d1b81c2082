/*
 * Computes the show's fire filters, smear, noise, displacement passes and fountain in simple loops
 * whose visiting order is part of the result. The filters change the screen they read, so later
 * pixels see earlier results, while the displacement passes go through a second screen.
 * StepFountain combines the parts: it moves or starts sparks kept as 6-byte Reals, seeds the top
 * and bottom rows, runs FireFall and FireCool, and then resets the borders. Random numbers come
 * from one generator, so the number and order of draws must not change either.
 */
#include "support/reference_passes.h"

#include <cmath>

#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "numbers/decimals.h"
#include "numbers/extended.h"

namespace nordax::reference {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kBaseRow = 199 * kWidth;

// The comparison is signed: a sum of 0 lowered by 1 arrives as -1 and becomes 1, where a plain
// narrowing would give 255.
uint8_t Floor1(int16_t v) {
  return static_cast<uint8_t>(v > 1 ? v : 1);
}

void RisePass(Screen& p, int16_t lowering) {
  for (int x = 1; x <= 318; ++x) {
    // Going up, the pixels below and below left already hold this pass's values, while the one
    // below right is still old. Swapping the loops or turning one round changes the picture. With
    // 10, 20, 30 and 40 the sum is 100, which gives 25, or 24 when lowered by 1.
    for (int y = 198; y >= 1; --y) {
      const int o = y * kWidth + x;
      const auto s =
          static_cast<uint16_t>(p[o] + p[o + kWidth - 1] + p[o + kWidth] + p[o + kWidth + 1]);
      p[o] = Floor1(static_cast<int16_t>((s >> 2) - lowering));
    }
  }
}

// The angle is in degrees: 90 with an amplitude of 10 shifts by 10, and 270 by -10.
int16_t SinShift(uint16_t a, uint8_t amplitude) {
  return static_cast<int16_t>(
      Round(Sin(static_cast<Extended>(a) / kDegreesPerRadian) * static_cast<Extended>(amplitude)));
}

int16_t CosShift(uint16_t a, uint8_t amplitude) {
  return static_cast<int16_t>(
      Round(Cos(static_cast<Extended>(a) / kDegreesPerRadian) * static_cast<Extended>(amplitude)));
}

uint8_t& At(Screen& screen, int x, int y) {
  return screen[y * kWidth + x];
}

int Wrap(int value, int count) {
  // The remainder takes the sign of the value, so -3 with a count of 320 gives -3 first and then
  // 317.
  const int r = value % count;
  return r < 0 ? r + count : r;
}

}  // namespace

void FireRise(Screen& p) {
  RisePass(p, 0);
}

void FireCool(Screen& p) {
  RisePass(p, 1);
}

void FireFall(Screen& p, uint8_t rows) {
  // Keeps the pass on the screen for values from 200 to 255; with 0 rows nothing changes.
  const int last = rows < 199 ? rows : 199;
  for (int x = 1; x <= 318; ++x) {
    // Going down, the pixel above is already new, so brightness can travel the whole column in one
    // pass.
    for (int y = 1; y <= last; ++y) {
      const int o = y * kWidth + x;
      const auto s =
          static_cast<uint16_t>(p[o] + p[o - kWidth - 1] + p[o - kWidth] + p[o - kWidth + 1]);
      p[o] = Floor1(static_cast<int16_t>(s >> 2));
    }
  }
}

void Smear(Screen& p) {
  // Rows 1 to 198, so the offsets 320 away stay inside the screen. Row ends get no special care:
  // the right neighbour of column 319 is column 0 of the next row.
  for (int i = 320; i <= 63679; ++i) {
    const auto s = static_cast<uint16_t>(p[i - 320] + p[i - 1] + p[i] + p[i + 1] + p[i + 320]);
    p[i] = static_cast<uint8_t>(s / 5);
  }
}

void PanelNoise(Screen& back, Screen& panel, Screen& shift, RandomGenerator& random) {
  for (int i = 0; i < kScreenBytes; ++i) {
    back[i] = 0;
    panel[i] = 0;
    shift[i] = 0;
    // A draw of 1 wraps to 255 and a draw of 0 stays 0, at one draw per pixel.
    panel[i] = static_cast<uint8_t>(0 - random.Random(2));
  }
}

void WarpPanel(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  Screen& panel = PanelScreen(stage);
  Screen& shift = ShiftScreen(stage);
  Screen& back = stage.backScreen;
  // The angle runs on from the rows into the columns. From 0 with a step of 2, row 0 uses 2, row
  // 199 uses 400 and column 0 uses 402. It wraps at 65536, not at a multiple of 360.
  uint16_t a = angle;
  for (int y = 0; y < kScreenHeight; ++y) {
    a = static_cast<uint16_t>(a + step);
    const int s = SinShift(a, amplitude);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int from = x + s;
      At(shift, x, y) = from >= 0 && from < kScreenWidth ? At(panel, from, y) : 1;
    }
  }
  for (int x = 0; x < kScreenWidth; ++x) {
    a = static_cast<uint16_t>(a + step);
    const int t = CosShift(a, amplitude);
    for (int y = 0; y < kScreenHeight; ++y) {
      const int from = y + t;
      // Row 199 does not count as a source, so even a shift of 0 puts 1 in the bottom row.
      At(back, x, y) = from >= 0 && from < kScreenHeight - 1 ? At(shift, x, from) : 1;
    }
  }
}

void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  if (amplitude >= 199) return;
  Screen& back = stage.backScreen;
  // The panel screen is the intermediate here, and its former contents are lost.
  Screen& scratch = PanelScreen(stage);
  uint16_t a = angle;
  for (int y = 0; y < kScreenHeight; ++y) {
    a = static_cast<uint16_t>(a + step);
    const int s = SinShift(a, amplitude);
    for (int x = 0; x < kScreenWidth; ++x) At(scratch, x, y) = At(back, Wrap(x + s, 320), y);
  }
  for (int x = 0; x < kScreenWidth; ++x) {
    a = static_cast<uint16_t>(a + step);
    const int t = CosShift(a, amplitude);
    // Rows wrap at 199, not 200: with a shift of 0 the bottom row gets a copy of row 0.
    for (int y = 0; y < kScreenHeight; ++y) At(back, x, y) = At(scratch, x, Wrap(y + t, 199));
  }
}

// Byte 0 is the exponent, and the fraction follows, low byte first, without its leading 1 bit.
// That leaves the top bit of byte 5 for the sign: -1.5 has the mantissa 0.75 and exponent 1, and
// becomes 129, 0, 0, 0, 0, 192.
std::array<uint8_t, 6> RealToBytes(Real r) {
  const double value = r.Value();  // exact: 40 bits
  std::array<uint8_t, 6> bytes{};
  if (value == 0.0) return bytes;
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);
  const auto fraction = static_cast<uint64_t>(std::ldexp(mantissa, 40)) - (uint64_t{1} << 39);
  bytes[0] = static_cast<uint8_t>(exponent - 1 + 129);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (std::signbit(value)) bytes[5] |= 0x80;
  return bytes;
}

Real RealFromBytes(const uint8_t* bytes) {
  // An exponent byte of 0 means zero, whatever the other bytes hold.
  if (bytes[0] == 0) return Real{};
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{bytes[1 + i]} << (8 * i);
  const bool negative = (fraction >> 39) & 1;
  fraction &= (uint64_t{1} << 39) - 1;
  const double magnitude =
      std::ldexp(static_cast<double>(fraction | (uint64_t{1} << 39)), bytes[0] - 129 - 39);
  // Exact: the magnitude has 40 significant bits, so the Real keeps it.
  return Real::FromDouble(negative ? -magnitude : magnitude);
}

namespace {

constexpr int kRealBytes = 6;
constexpr int kAliveByte = 6 * kRealBytes;

// The order of the fields is that of the record and must match Store.
Spark Load(const uint8_t* record) {
  Spark s;
  s.x = RealFromBytes(record);
  s.y = RealFromBytes(record + kRealBytes);
  s.speedY = RealFromBytes(record + 2 * kRealBytes);
  s.accelY = RealFromBytes(record + 3 * kRealBytes);
  s.prevY = RealFromBytes(record + 4 * kRealBytes);
  s.speedX = RealFromBytes(record + 5 * kRealBytes);
  s.alive = record[kAliveByte];
  return s;
}

void Put(uint8_t* at, Real r) {
  const auto b = RealToBytes(r);
  for (int i = 0; i < kRealBytes; ++i) at[i] = b[i];
}

void Store(uint8_t* record, const Spark& s) {
  Put(record, s.x);
  Put(record + kRealBytes, s.y);
  Put(record + 2 * kRealBytes, s.speedY);
  Put(record + 3 * kRealBytes, s.accelY);
  Put(record + 4 * kRealBytes, s.prevY);
  Put(record + 5 * kRealBytes, s.speedX);
  record[kAliveByte] = s.alive;
}

void Move(Stage& stage, EmberRow& embers, Spark& s) {
  s.prevY = s.y;
  // The position takes the old speed before the speed takes the acceleration; the other order
  // would move the spark further.
  s.y = Extended{s.y} + Extended{s.speedY};
  s.speedY = Extended{s.speedY} + Extended{s.accelY};
  s.x = Extended{s.x} + Extended{s.speedX};
  if (Extended{s.x} > Extended{319}) s.x = 0;
  if (Extended{s.x} < Extended{0}) s.x = 319;
  // Taken after x has been brought back into 0 to 319, so it can index the embers and the row.
  const int column = Round(s.x);
  // A spark that has landed leaves before drawing, which keeps the trail below from going past row
  // 198.
  if (Extended{s.y} > Extended{198}) {
    s.alive = 0;
    embers[column] = 1;
    return;
  }
  // Both ends are drawn: from 10 to 13 takes four pixels and four draws.
  for (int row = Round(s.prevY); row <= Round(s.y); ++row) {
    stage.backScreen[row * kWidth + column] = static_cast<uint8_t>(stage.random.Random(100) + 150);
  }
}

void TryStart(Stage& stage, Spark& s) {
  s.x = stage.random.Random(320);
  s.y = stage.random.Random(40);
  // Only a draw of 0 out of 0 to 39 starts the spark. The later draws are made either way, so a
  // failed try advances the generator as far as a successful one.
  s.alive = Extended{s.y} == Extended{0} ? 1 : 0;
  s.y = 1;
  s.prevY = 1;
  const Extended r = stage.random.RandomReal();
  // Sparks in the right half move left and the others right, by less than 2 columns a frame.
  s.speedX = Extended{s.x} > Extended{159} ? -r * Extended{2} : r * Extended{2};
  s.speedY = stage.random.RandomReal() / Extended{100};
  s.accelY = kOneTenth;
}

}  // namespace

void StepFountain(Stage& stage, EmberRow& embers, uint16_t count, uint8_t rows, uint8_t noSpawn) {
  Screen& p = stage.backScreen;
  const int last = count < kSparkRecords ? count : kSparkRecords;
  for (int k = 1; k <= last; ++k) {
    uint8_t* record = SparkTableBytes(stage) + (k - 1) * kSparkRecordBytes;
    if (record[kAliveByte] != 0) {
      Spark s = Load(record);
      Move(stage, embers, s);
      Store(record, s);
    } else if (noSpawn == 0) {
      Spark s;
      TryStart(stage, s);
      Store(record, s);
    }
  }
  // Marked columns get 1 to 190 in the bottom row, which FireCool then carries upwards. The marks
  // stay set.
  for (int e = 0; e < kWidth; ++e) {
    if (embers[e] != 0) p[kBaseRow + e] = static_cast<uint8_t>(stage.random.Random(190) + 1);
  }
  // Row 0 is only a source for FireFall, which starts at row 1, and is cleared again below.
  for (int e = 0; e < kWidth; ++e) p[e] = static_cast<uint8_t>(stage.random.Random(100) + 50);
  FireFall(p, rows);
  FireCool(p);
  for (int x = 0; x < kWidth; ++x) p[x] = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    p[y * kWidth] = 0;
    p[y * kWidth + 319] = 0;
  }
  // Last, so that the two bottom corners end as 1 and not as the 0 of the side columns.
  for (int o = kBaseRow; o < kScreenBytes; ++o) p[o] = 1;
}

}  // namespace nordax::reference
