#pragma once

#include <span>

#include "machine/script.h"

namespace nordax {

struct Stage;

// Act 16: the panel is built, shown, captured and held for 5 seconds.
std::span<const ActScript> CreditsPanelActs();

// Clears the back, shift and panel screens and fills the panel with noise of
// 0 and 255, one random draw per offset in offset order.
void FillPanelNoise(Stage& stage);

}  // namespace nordax
