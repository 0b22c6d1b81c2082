#pragma once

#include <cstdint>

namespace nordax {

struct Show;

constexpr int kSparkRecordBytes = 37;
constexpr int kSparkRecords = 1000;

void ClearSparks(Show& show);
void ClearEmbers(Show& show);
// One frame of the fountain: records 1 to count, embers, top seed, filters.
void StepFountain(Show& show, uint16_t count, uint8_t rows, uint8_t noSpawn);

}  // namespace nordax
