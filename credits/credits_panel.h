#pragma once

namespace nordax {

struct Show;

// Act 16: the panel is built, shown, captured and held for 5 seconds.
void CreditsPanelAct(Show& show);

}  // namespace nordax
