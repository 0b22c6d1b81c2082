#include "fire/ring_drawing.h"

namespace nordax {

// Not drawn yet: the ring of dots.
void PlotBlock(Screen& /*back*/, uint16_t /*x*/, uint16_t /*y*/, uint8_t /*colour*/) {}
void DrawDotRing(Screen& /*back*/, Real /*angle*/, uint8_t /*radius*/) {}

}  // namespace nordax
