#include "palette/opening.h"

namespace nordax {

// Not drawn yet: the striped background.
void DrawOpeningBackground(Screen& back) {
  back.fill(1);
}

}  // namespace nordax
