#include "credits/panel_blur.h"

#include "display/smear.h"

namespace nordax {

// Not drawn yet: the torus blur of the border.
void BlurPanelBorder(Screen& /*panel*/) {}

void BlurPanelInterior(Screen& panel) {
  SmearScreen(panel);
}

}  // namespace nordax
