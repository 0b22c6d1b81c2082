#pragma once

#include <array>
#include <cstdint>

#include "machine/act_states.h"
#include "numbers/real.h"

namespace nordax {

struct Stage;

constexpr int kSparkRecordBytes = 37;
constexpr int kSparkRecords = 1000;

// One record of the spark table, as its 37 bytes hold it: six Reals in the
// 6-byte form, in this order, then the alive byte.
struct Spark {
  Real x;       // column, kept within 0 to 319
  Real y;       // row, growing downwards
  Real speedY;  // rows per frame
  Real accelY;  // added to speedY every frame
  Real prevY;   // y before the last move
  Real speedX;  // columns per frame, towards the middle
  uint8_t alive = 0;
};

Spark LoadSpark(const uint8_t* record);
void StoreSpark(uint8_t* record, const Spark& spark);
// The speedY a start gives: RandomReal() / 100 stored as a Real, for the u
// of the draw (RandomReal() = u / 2^32).
Real StartSpeedY(uint32_t u);

// Record k, from 1 to 1000, of the held spark table.
uint8_t* SparkRecord(Stage& stage, int k);

// Frees every record; the other fields keep what they held.
void ClearSparks(Stage& stage);
void ClearEmbers(EmberRow& embers);
// One frame of the fountain: records 1 to count (at most the 1000 the table
// holds), embers, top seed, filters, and the base row back to 1.
void StepFountain(Stage& stage, EmberRow& embers, uint16_t count, uint8_t rows, uint8_t noSpawn);

}  // namespace nordax
