#pragma once

#include "machine/task.h"

namespace nordax {

struct Stage;

// Act 16: the panel is built, shown, captured and held for 5 seconds.
Task CreditsPanelAct(Stage& stage);

// Clears the back, shift and panel screens and fills the panel with noise of
// 0 and 255, one random draw per offset in offset order.
void FillPanelNoise(Stage& stage);

}  // namespace nordax
