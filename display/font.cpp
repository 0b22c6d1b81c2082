#include "display/font.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the line routine and the vector font.
void DrawVgaLine(Show& /*show*/, int16_t /*x1*/, int16_t /*y1*/, int16_t /*x2*/, int16_t /*y2*/,
                 uint8_t /*colour*/) {}
void DrawGlyph(Show& /*show*/, uint8_t /*ch*/, int16_t /*x*/, int16_t /*y*/, uint8_t /*colour*/) {}
void DrawText(Show& /*show*/, std::string_view /*text*/, int16_t /*x*/, int16_t /*y*/,
              uint8_t /*colour*/) {}

}  // namespace nordax
