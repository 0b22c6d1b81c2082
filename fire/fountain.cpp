#include "fire/fountain.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the spark fountain.
void ClearSparks(Show& /*show*/) {}
void ClearEmbers(Show& show) {
  show.emberRow.fill(0);
}
void StepFountain(Show& /*show*/, uint16_t /*count*/, uint8_t /*rows*/, uint8_t /*noSpawn*/) {}

}  // namespace nordax
