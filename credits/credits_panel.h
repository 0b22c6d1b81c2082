#pragma once

namespace nordax {

struct Show;

// Act 16: the panel is built, shown, captured and held for 5 seconds.
void CreditsPanelAct(Show& show);

// Clears the back, shift and panel screens and fills the panel with noise of
// 0 and 255, one random draw per offset in offset order.
void FillPanelNoise(Show& show);

}  // namespace nordax
