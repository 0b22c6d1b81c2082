#pragma once

#include "machine/task.h"

namespace nordax {

struct Stage;
class Real;

// Acts 17 to 19: the panel waves in, holds and waves out.
Task PanelWarpAct(Stage& stage, Real& phase);
// Acts 20 to 22: the still panel, the ripple, and the fade to black.
Task RippleAct(Stage& stage, Real& phase);

}  // namespace nordax
