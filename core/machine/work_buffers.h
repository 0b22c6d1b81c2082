#pragma once

#include <cstdint>

#include "machine/vga.h"

namespace nordax {

struct Stage;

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

// Takes the block from the heap unless it is held already; a failed
// allocation ends the program at once with exit code 203 (and returns
// false). Acquiring with the free-memory test first is control/acquire.h.
bool TakeBlock(Stage& stage, WorkBuffer& buffer, uint16_t size);

// Gives back every held block: shift screen, spark table, fade steps, fade
// levels, panel screen. A buffer not held is left alone.
void ReleaseAllBuffers(Stage& stage);

// The held blocks seen as what they hold. Only valid while allocated.
Screen& PanelScreen(Stage& stage);
Screen& ShiftScreen(Stage& stage);
uint8_t* SparkTableBytes(Stage& stage);
uint8_t* FadeStepsBytes(Stage& stage);
uint8_t* FadeLevelsBytes(Stage& stage);

}  // namespace nordax
