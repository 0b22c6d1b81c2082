/*
 * Takes and gives back the show's five fixed-size heap blocks through one shared pair of helpers.
 * The flag beside each pointer in show.buffers decides whether a call does anything, so a second
 * acquire or release in a row changes nothing. The typed views at the end cast the stored pointer
 * without looking at the flag, so an acquire has to come first.
 */
#include "show/work_buffers.h"

#include "show/abort.h"
#include "show/show.h"

namespace nordax {
namespace {

void Acquire(Show& show, WorkBuffer& b, uint16_t size, bool testFreeMemory) {
  if (b.allocated == 1) return;
  // A block of exactly the requested size passes: 64000 free bytes are enough for a screen.
  if (testFreeMemory && show.host.LargestFreeBlock() < int32_t{size}) {
    AbortShow(show, AbortCause::kNoMemory);
  }
  void* block = show.host.AllocateBlock(size);
  // A failed allocation ends the program at once, without the abort path.
  if (block == nullptr) EndProgram(kExitNoMemory);
  // Both failure paths throw before this point, so a failed acquire leaves the flag at 0 and
  // Release skips the buffer.
  b.block = block;
  b.allocated = 1;
}

void Release(Show& show, WorkBuffer& b, uint16_t size) {
  if (b.allocated == 0) return;
  show.host.FreeBlock(b.block, size);
  b.block = nullptr;
  b.allocated = 0;
}

}  // namespace

void AcquireSparkTable(Show& s) {
  Acquire(s, s.buffers.sparkTable, kSparkTableBytes, true);
}
void AcquireFadeSteps(Show& s) {
  Acquire(s, s.buffers.fadeSteps, kFadeTableBytes, true);
}
void AcquireFadeLevels(Show& s) {
  Acquire(s, s.buffers.fadeLevels, kFadeTableBytes, true);
}
void AcquireShiftScreen(Show& s) {
  Acquire(s, s.buffers.shiftScreen, kScreenBufferBytes, true);
}
// With the test off, a full heap shows only as a null block, which ends the program with 203 and
// no message.
void AcquirePanelScreen(Show& s) {
  Acquire(s, s.buffers.panelScreen, kScreenBufferBytes, false);
}

void ReleaseSparkTable(Show& s) {
  Release(s, s.buffers.sparkTable, kSparkTableBytes);
}
void ReleaseFadeSteps(Show& s) {
  Release(s, s.buffers.fadeSteps, kFadeTableBytes);
}
void ReleaseFadeLevels(Show& s) {
  Release(s, s.buffers.fadeLevels, kFadeTableBytes);
}
void ReleaseShiftScreen(Show& s) {
  Release(s, s.buffers.shiftScreen, kScreenBufferBytes);
}
void ReleasePanelScreen(Show& s) {
  Release(s, s.buffers.panelScreen, kScreenBufferBytes);
}

void ReleaseAllBuffers(Show& s) {
  ReleaseShiftScreen(s);
  ReleaseSparkTable(s);
  ReleaseFadeSteps(s);
  ReleaseFadeLevels(s);
  ReleasePanelScreen(s);
}

Screen& PanelScreen(Show& s) {
  return *static_cast<Screen*>(s.buffers.panelScreen.block);
}
Screen& ShiftScreen(Show& s) {
  return *static_cast<Screen*>(s.buffers.shiftScreen.block);
}
uint8_t* SparkTableBytes(Show& s) {
  return static_cast<uint8_t*>(s.buffers.sparkTable.block);
}
uint8_t* FadeStepsBytes(Show& s) {
  return static_cast<uint8_t*>(s.buffers.fadeSteps.block);
}
uint8_t* FadeLevelsBytes(Show& s) {
  return static_cast<uint8_t*>(s.buffers.fadeLevels.block);
}

}  // namespace nordax
