#pragma once

#include <cstdint>

#include "machine/machine.h"
#include "machine/task.h"

namespace nordax {

struct Stage;

// Returns after ms milliseconds of the show's time; 0 returns at once.
Wait DelayMs(Stage& stage, uint16_t ms);

// If a key is waiting, abort; the key stays in the buffer.
Wait KeyTest(Stage& stage);

// Takes keys until Enter, echoing printable ones and erasing one on
// Backspace; the line is discarded. The end of the keys ends it too.
Task ReadLine(Stage& stage);

// What a key test that stopped for a tick does when the show goes on.
void FinishKeyTest(Machine& machine);

}  // namespace nordax
