#pragma once

namespace nordax {

struct Stage;

// Acquire does nothing when the buffer is held; otherwise it tests free
// memory (all but the panel screen) and takes the abort path when the heap is
// too small. A failed allocation ends the program with 203.
void AcquireSparkTable(Stage& stage);
void AcquireFadeSteps(Stage& stage);
void AcquireFadeLevels(Stage& stage);
void AcquireShiftScreen(Stage& stage);
void AcquirePanelScreen(Stage& stage);

}  // namespace nordax
