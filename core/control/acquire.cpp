#include "control/acquire.h"

#include "machine/stage.h"
#include "control/abort.h"

namespace nordax {
namespace {

void AcquireTested(Stage& stage, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 1) return;
  if (stage.host.LargestFreeBlock() < int32_t{size}) AbortShow(stage, AbortCause::kNoMemory);
  TakeBlock(stage, b, size);
}

}  // namespace

void AcquireSparkTable(Stage& s) {
  AcquireTested(s, s.buffers.sparkTable, kSparkTableBytes);
}
void AcquireFadeSteps(Stage& s) {
  AcquireTested(s, s.buffers.fadeSteps, kFadeTableBytes);
}
void AcquireFadeLevels(Stage& s) {
  AcquireTested(s, s.buffers.fadeLevels, kFadeTableBytes);
}
void AcquireShiftScreen(Stage& s) {
  AcquireTested(s, s.buffers.shiftScreen, kScreenBufferBytes);
}
// The panel screen is taken without a free-memory test.
void AcquirePanelScreen(Stage& s) {
  TakeBlock(s, s.buffers.panelScreen, kScreenBufferBytes);
}

}  // namespace nordax
