#pragma once

#include "machine/machine.h"

namespace nordax {

struct Stage;

// Acquire does nothing when the buffer is held; otherwise it tests free
// memory (all but the panel screen) and takes the abort path when the heap is
// too small. A failed allocation ends the program with 203. The show stops
// there for good when it must end.
Wait AcquireSparkTable(Stage& stage);
Wait AcquireFadeSteps(Stage& stage);
Wait AcquireFadeLevels(Stage& stage);
Wait AcquireShiftScreen(Stage& stage);
Wait AcquirePanelScreen(Stage& stage);

}  // namespace nordax
