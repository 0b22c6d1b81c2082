#include "fire/fountain.h"

#include <array>

#include "base/decimals.h"
#include "base/stage.h"
#include "control/abort.h"
#include "fire/fire_field.h"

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

// Moves a live spark one frame and draws its trail, or lands it.
void MoveSpark(Stage& stage, EmberRow& embers, Spark& s) {
  s.prevY = s.y;
  s.y = Extended{s.y} + Extended{s.speedY};
  s.speedY = Extended{s.speedY} + Extended{s.accelY};
  s.x = Extended{s.x} + Extended{s.speedX};
  // A spark leaving at one side comes back at the other.
  if (Extended{s.x} > Extended{319}) s.x = Known().whole[0];
  if (Extended{s.x} < Extended{0}) s.x = Known().whole[319];
  const int column = Round(s.x);
  if (Extended{s.y} > Extended{198}) {
    s.alive = 0;
    embers[column] = 1;
    return;
  }
  const int from = Round(s.prevY);
  const int to = Round(s.y);
  for (int row = from; row <= to; ++row) {
    const auto colour = static_cast<uint8_t>(stage.random.Random(100) + 150);
    stage.backScreen[row * kScreenWidth + column] = colour;
  }
}

// Every attempt draws its four numbers and writes the record, whether or not
// the spark starts: one chance in 40.
void TryStartSpark(Stage& stage, Spark& s) {
  const KnownReals& known = Known();
  s.x = known.whole[stage.random.Random(320)];
  s.y = known.whole[stage.random.Random(40)];
  s.alive = Extended{s.y} == Extended{0} ? 1 : 0;
  s.y = known.whole[1];
  s.prevY = known.whole[1];
  const Extended r = stage.random.RandomReal();
  s.speedX = Extended{s.x} > Extended{159} ? -r * Extended{2} : r * Extended{2};
  s.speedY = stage.random.RandomReal() / Extended{100};
  s.accelY = known.oneTenth;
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
  if (stage.buffers.sparkTable.allocated == 0) AbortShow(stage, AbortCause::kBufferMissing);
  Screen& p = stage.backScreen;
  // Deliberate change: a count above 1000 ran past the table's end;
  // the table holds 1000 records, and a larger count visits those and no more.
  const int last = count < kSparkRecords ? count : kSparkRecords;
  for (int k = 1; k <= last; ++k) {
    uint8_t* record = SparkRecord(stage, k);
    if (record[kAliveByte] != 0) {
      Spark s = LoadSpark(record);
      MoveSpark(stage, embers, s);
      StoreSpark(record, s);
    } else if (noSpawn == 0) {
      Spark s;
      TryStartSpark(stage, s);
      StoreSpark(record, s);
    }
  }
  for (int e = 0; e < kScreenWidth; ++e) {
    if (embers[e] != 0) p[kBaseRow + e] = static_cast<uint8_t>(stage.random.Random(190) + 1);
  }
  for (int e = 0; e < kScreenWidth; ++e) {
    p[e] = static_cast<uint8_t>(stage.random.Random(100) + 50);
  }
  FireFall(p, rows);
  FireCool(p);
  ClearFireBorder(p);
  for (int o = kBaseRow; o < kScreenBytes; ++o) p[o] = 1;
}

}  // namespace nordax
