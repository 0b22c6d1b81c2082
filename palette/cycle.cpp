#include "palette/cycle.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the flow of the stripes.
void CyclePalette(Show& /*show*/, uint8_t /*n*/) {}

}  // namespace nordax
