#include "machine/work_buffers.h"

#include "machine/program_end.h"
#include "machine/stage.h"

namespace nordax {
namespace {

void Release(Stage& stage, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 0) return;
  stage.host.FreeBlock(b.block, size);
  b.block = nullptr;
  b.allocated = 0;
}

}  // namespace

void TakeBlock(Stage& stage, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 1) return;
  void* block = stage.host.AllocateBlock(size);
  // A failed allocation ends the program at once, without the abort path.
  if (block == nullptr) EndProgram(kExitNoMemory);
  b.block = block;
  b.allocated = 1;
}

void ReleaseAllBuffers(Stage& s) {
  Release(s, s.buffers.shiftScreen, kScreenBufferBytes);
  Release(s, s.buffers.sparkTable, kSparkTableBytes);
  Release(s, s.buffers.fadeSteps, kFadeTableBytes);
  Release(s, s.buffers.fadeLevels, kFadeTableBytes);
  Release(s, s.buffers.panelScreen, kScreenBufferBytes);
}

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
