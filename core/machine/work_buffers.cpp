/*
 * Holds five heap blocks, each behind a flag that decides whether a take allocates and whether a
 * release frees, so either may be repeated. The accessors at the end only cast the stored pointer,
 * so a successful take must come first.
 */
#include "machine/work_buffers.h"

#include "machine/heap.h"
#include "machine/stage.h"

namespace nordax {
namespace {

// The size must be the one the block was taken with, since the buffer does not record it.
void Release(Stage& stage, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 0) return;
  FreeBlock(stage.machine, b.block, size);
  b.block = nullptr;
  b.allocated = 0;
}

}  // namespace

bool TakeBlock(Stage& stage, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 1) return true;
  void* block = AllocateBlock(stage.machine, size);
  // A failed allocation ends the program at once, without the abort path.
  if (block == nullptr) {
    // The buffer stays marked as not held, so a later release skips it, and Stopping() now holds.
    stage.machine.ending = Ending::kOutOfMemory;
    return false;
  }
  b.block = block;
  b.allocated = 1;
  return true;
}

void ReleaseAllBuffers(Stage& s) {
  Release(s, s.buffers.shiftScreen, kScreenBufferBytes);
  Release(s, s.buffers.sparkTable, kSparkTableBytes);
  Release(s, s.buffers.fadeSteps, kFadeTableBytes);
  Release(s, s.buffers.fadeLevels, kFadeTableBytes);
  Release(s, s.buffers.panelScreen, kScreenBufferBytes);
}

// One byte per pixel: 320 x 200 gives the block's 64000 bytes.
Screen& PanelScreen(Stage& s) {
  return *static_cast<Screen*>(s.buffers.panelScreen.block);
}
Screen& ShiftScreen(Stage& s) {
  return *static_cast<Screen*>(s.buffers.shiftScreen.block);
}
uint8_t* SparkTableBytes(Stage& s) {
  return static_cast<uint8_t*>(s.buffers.sparkTable.block);
}
uint8_t* FadeStepsBytes(Stage& s) {
  return static_cast<uint8_t*>(s.buffers.fadeSteps.block);
}
uint8_t* FadeLevelsBytes(Stage& s) {
  return static_cast<uint8_t*>(s.buffers.fadeLevels.block);
}

}  // namespace nordax
