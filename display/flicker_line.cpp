#include "display/flicker_line.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the random-colour line.
void DrawFlickerLine(Show& /*show*/, int16_t /*x1*/, int16_t /*y1*/, int16_t /*x2*/,
                     int16_t /*y2*/) {}

}  // namespace nordax
