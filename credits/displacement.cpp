#include "credits/displacement.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the wave and the ripple.
void WarpPanel(Show& /*show*/, uint8_t /*step*/, uint8_t /*amplitude*/, uint16_t /*angle*/) {}
void RippleBackScreen(Show& /*show*/, uint8_t /*step*/, uint8_t /*amplitude*/, uint16_t /*angle*/) {
}

}  // namespace nordax
