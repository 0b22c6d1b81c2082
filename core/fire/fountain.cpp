#include "fire/fountain.h"

#include <array>
#include <bit>

#include "control/abort.h"
#include "fire/fire_field.h"
#include "kernels/random_row.h"
#include "machine/stage.h"
#include "numbers/bit_cast.h"
#include "numbers/decimals.h"

namespace nordax {
namespace {

constexpr int kRealBytes = 6;
constexpr int kAliveByte = 6 * kRealBytes;
constexpr int kBaseRow = 199 * kScreenWidth;

// The Reals a record is given whole: the columns and rows a start draws
// (0 to 319), the wrap-around columns, and the start's acceleration. Each
// is the Real that storing the number gives, made once rather than rounded
// again at every store.
struct KnownReals {
  std::array<Real, kScreenWidth> whole;
  Real oneTenth{kOneTenth};
  KnownReals() {
    for (int i = 0; i < kScreenWidth; ++i) whole[i] = Real{i};
  }
};

const KnownReals& Known() {
  static const KnownReals known;
  return known;
}

// The fields' places in a record.
constexpr int kX = 0;
constexpr int kY = kRealBytes;
constexpr int kSpeedY = 2 * kRealBytes;
constexpr int kAccelY = 3 * kRealBytes;
constexpr int kPrevY = 4 * kRealBytes;
constexpr int kSpeedX = 5 * kRealBytes;

// A field whose value does not change is stored again as the same Real:
// the same six bytes, unless it holds zero in a form other than six zero
// bytes (any exponent byte 0 is zero).
void StoreSameReal(uint8_t* at) {
  if (at[0] == 0) {
    for (int i = 1; i < kRealBytes; ++i) at[i] = 0;
  }
}

// Moves the live spark of a record one frame and draws its trail, or lands
// it. Each new value is the extended sum stored as a Real (Real::Sum);
// accelY and speedX keep theirs.
void MoveSpark(Stage& stage, EmberRow& embers, uint8_t* record) {
  const Real y = LoadReal(record + kY);
  const Real speedY = LoadReal(record + kSpeedY);
  const Real accelY = LoadReal(record + kAccelY);
  const Real speedX = LoadReal(record + kSpeedX);
  const Real newY = Real::Sum(y, speedY);
  Real x = Real::Sum(LoadReal(record + kX), speedX);
  // A spark leaving at one side comes back at the other.
  if (x.Value() > 319.0) x = Known().whole[0];
  if (x.Value() < 0.0) x = Known().whole[319];
  StoreReal(record + kPrevY, y);
  StoreReal(record + kY, newY);
  StoreReal(record + kSpeedY, Real::Sum(speedY, accelY));
  StoreReal(record + kX, x);
  StoreSameReal(record + kAccelY);
  StoreSameReal(record + kSpeedX);
  const int column = RoundReal(x);
  if (newY.Value() > 198.0) {
    record[kAliveByte] = 0;
    embers[column] = 1;
    return;
  }
  const int from = RoundReal(y);
  const int to = RoundReal(newY);
  RandomGenerator random = stage.random;  // held apart from the pixels it colours
  for (int row = from; row <= to; ++row) {
    const auto colour = static_cast<uint8_t>(random.Random(100) + 150);
    stage.backScreen[row * kScreenWidth + column] = colour;
  }
  stage.random = random;
}

}  // namespace

//
// The store keeps the first 40 bits of the extended quotient and rounds by
// the 41st. Those are the first 41 bits of the exact quotient: the extended
// division's own rounding at the 64th bit could change them only through a
// carry over bits 42 to 64, all of them ones; but those bits lie in the
// fraction of u / 25 (whose whole part has at most 28 bits), and that
// fraction j / 25 repeats every 20 bits and is never all ones. So the 41
// bits come from one division of whole numbers.
Real StartSpeedY(uint32_t u) {
  if (u == 0) return Real{};
  const int length = 32 - std::countl_zero(u);
  // u x 2^shift lies in [2^47, 2^48): its hundredth has 41 or 42 bits.
  int shift = 48 - length;
  uint64_t first = (uint64_t{u} << shift) / 100;
  if ((first >> 41) != 0) {
    first >>= 1;  // floor(floor(q) / 2) = floor(q / 2)
    --shift;
  }
  const uint64_t kept = (first >> 1) + (first & 1);  // 40 bits, the 41st rounding up
  // The quotient is u x 2^-32 / 100 = first x 2^-(32 + shift), so kept
  // stands for kept x 2^-(31 + shift); a kept of 2^40 is still exact.
  const auto scale = BitCast<double>(static_cast<uint64_t>(1023 - 31 - shift) << 52);
  return Real::FromDouble(static_cast<double>(kept) * scale);
}

namespace {

// Every attempt draws its four numbers and writes the record, whether or not
// the spark starts: one chance in 40.
void TryStartSpark(Stage& stage, uint8_t* record) {
  const KnownReals& known = Known();
  const uint16_t column = stage.random.Random(320);
  const uint16_t row = stage.random.Random(40);
  StoreReal(record + kX, known.whole[column]);
  record[kAliveByte] = row == 0 ? 1 : 0;
  StoreReal(record + kY, known.whole[1]);
  StoreReal(record + kPrevY, known.whole[1]);
  // r x 2 = u / 2^31, exact in a Real (32 bits at most).
  const double twice = static_cast<double>(stage.random.RandomRealBits()) * 0x1p-31;
  StoreReal(record + kSpeedX, Real::FromDouble(column > 159 ? -twice : twice));
  StoreReal(record + kSpeedY, StartSpeedY(stage.random.RandomRealBits()));
  StoreReal(record + kAccelY, known.oneTenth);
}

}  // namespace

Spark LoadSpark(const uint8_t* record) {
  Spark s;
  s.x = LoadReal(record);
  s.y = LoadReal(record + kRealBytes);
  s.speedY = LoadReal(record + 2 * kRealBytes);
  s.accelY = LoadReal(record + 3 * kRealBytes);
  s.prevY = LoadReal(record + 4 * kRealBytes);
  s.speedX = LoadReal(record + 5 * kRealBytes);
  s.alive = record[kAliveByte];
  return s;
}

void StoreSpark(uint8_t* record, const Spark& s) {
  StoreReal(record, s.x);
  StoreReal(record + kRealBytes, s.y);
  StoreReal(record + 2 * kRealBytes, s.speedY);
  StoreReal(record + 3 * kRealBytes, s.accelY);
  StoreReal(record + 4 * kRealBytes, s.prevY);
  StoreReal(record + 5 * kRealBytes, s.speedX);
  record[kAliveByte] = s.alive;
}

uint8_t* SparkRecord(Stage& stage, int k) {
  return SparkTableBytes(stage) + (k - 1) * kSparkRecordBytes;
}

void ClearSparks(Stage& stage) {
  if (stage.buffers.sparkTable.allocated == 0) return;  // no table, nothing to free
  for (int k = 1; k <= kSparkRecords; ++k) SparkRecord(stage, k)[kAliveByte] = 0;
}

void ClearEmbers(EmberRow& embers) {
  embers.fill(0);
}

void StepFountain(Stage& stage, EmberRow& embers, uint16_t count, uint8_t rows, uint8_t noSpawn) {
  // Without its table the pass aborts the show, which stops at its copy.
  if (stage.buffers.sparkTable.allocated == 0) {
    RequestAbort(stage, AbortCause::kBufferMissing);
    return;
  }
  Screen& p = stage.backScreen;
  // Deliberate change: a count above 1000 ran past the table's end;
  // the table holds 1000 records, and a larger count visits those and no more.
  const int last = count < kSparkRecords ? count : kSparkRecords;
  for (int k = 1; k <= last; ++k) {
    uint8_t* record = SparkRecord(stage, k);
    if (record[kAliveByte] != 0) {
      MoveSpark(stage, embers, record);
    } else if (noSpawn == 0) {
      TryStartSpark(stage, record);
    }
  }
  RandomGenerator random = stage.random;  // held apart from the pixels it colours
  for (int e = 0; e < kScreenWidth; ++e) {
    if (embers[e] != 0) p[kBaseRow + e] = static_cast<uint8_t>(random.Random(190) + 1);
  }
  random.seed = DrawRandomRow(&p[0], kScreenWidth, random.seed, 100, 50);
  stage.random = random;
  FireFall(p, rows);
  FireCool(p);
  ClearFireBorder(p);
  for (int o = kBaseRow; o < kScreenBytes; ++o) p[o] = 1;
}

}  // namespace nordax
