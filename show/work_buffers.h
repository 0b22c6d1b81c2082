#pragma once

#include <cstdint>

#include "display/adapter.h"

namespace nordax {

struct Show;

// A heap block of a fixed size and the flag that says whether it is held.
struct WorkBuffer {
  void* block = nullptr;
  uint8_t allocated = 0;
};

constexpr uint16_t kSparkTableBytes = 37000;  // 1000 records of 37 bytes
constexpr uint16_t kFadeTableBytes = 1536;    // 256 Reals of 6 bytes
constexpr uint16_t kScreenBufferBytes = 64000;

struct WorkBuffers {
  WorkBuffer sparkTable;
  WorkBuffer fadeSteps;
  WorkBuffer fadeLevels;
  WorkBuffer shiftScreen;
  WorkBuffer panelScreen;
};

// Acquire does nothing when the buffer is held; otherwise it tests free
// memory (all but the panel screen) and takes the abort path when the heap is
// too small. Release does nothing when the buffer is not held.
void AcquireSparkTable(Show& show);
void AcquireFadeSteps(Show& show);
void AcquireFadeLevels(Show& show);
void AcquireShiftScreen(Show& show);
void AcquirePanelScreen(Show& show);
void ReleaseSparkTable(Show& show);
void ReleaseFadeSteps(Show& show);
void ReleaseFadeLevels(Show& show);
void ReleaseShiftScreen(Show& show);
void ReleasePanelScreen(Show& show);
// Shift screen, spark table, fade steps, fade levels, panel screen.
void ReleaseAllBuffers(Show& show);

// The held blocks seen as what they hold. Only valid while allocated.
Screen& PanelScreen(Show& show);
Screen& ShiftScreen(Show& show);
uint8_t* SparkTableBytes(Show& show);
uint8_t* FadeStepsBytes(Show& show);
uint8_t* FadeLevelsBytes(Show& show);

}  // namespace nordax
