#pragma once

namespace nordax {

struct Show;

// Acts 17 to 19: the panel waves in, holds and waves out.
void PanelWarpAct(Show& show);
// Acts 20 to 22: the still panel, the ripple, and the fade to black.
void RippleAct(Show& show);

}  // namespace nordax
