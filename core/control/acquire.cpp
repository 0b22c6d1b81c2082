/*
 * Claims the show's work buffers, four of them through one shared test of free memory, and hands
 * back a wait that lets the caller go on unless the show is stopping.
 */
#include "control/acquire.h"

#include "control/abort.h"
#include "machine/heap.h"
#include "machine/stage.h"

namespace nordax {
namespace {

Wait AcquireTested(Stage& stage, WorkBuffer& b, uint16_t size) {
  // A buffer already held keeps its block, so acts can acquire it again at no cost.
  if (stage.machine.Stopping() || b.allocated == 1) return UnlessStopping(stage.machine);
  // A largest block of exactly size bytes passes; only a smaller one aborts.
  if (LargestFreeBlock(stage.machine) < int32_t{size})
    return AbortShow(stage, AbortCause::kNoMemory);
  TakeBlock(stage, b, size);
  return UnlessStopping(stage.machine);
}

}  // namespace

Wait AcquireSparkTable(Stage& s) {
  return AcquireTested(s, s.buffers.sparkTable, kSparkTableBytes);
}
Wait AcquireFadeSteps(Stage& s) {
  return AcquireTested(s, s.buffers.fadeSteps, kFadeTableBytes);
}
Wait AcquireFadeLevels(Stage& s) {
  return AcquireTested(s, s.buffers.fadeLevels, kFadeTableBytes);
}
Wait AcquireShiftScreen(Stage& s) {
  return AcquireTested(s, s.buffers.shiftScreen, kScreenBufferBytes);
}
// The panel screen is taken without a free-memory test.
Wait AcquirePanelScreen(Stage& s) {
  // A shortage here surfaces inside TakeBlock, not as kNoMemory.
  if (!s.machine.Stopping()) TakeBlock(s, s.buffers.panelScreen, kScreenBufferBytes);
  return UnlessStopping(s.machine);
}

}  // namespace nordax
