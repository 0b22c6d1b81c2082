#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace nordax {

struct Stage;

// Returns after ms milliseconds of the show's time; 0 returns at once.
Wait DelayMs(Stage& stage, uint16_t ms);

// If a key is waiting, abort; the key stays in the buffer.
Wait KeyTest(Stage& stage);

// Takes the keys there are into the line being read, echoing printable
// ones and erasing one on Backspace; true once Enter (or the end of the
// keys, or a closed window) has ended it. The line is discarded. Until then
// the show reads a line (the host waits for keys). StartReadingLine begins one.
void StartReadingLine(Stage& stage);
bool ReadLine(Stage& stage);

// What a key test that stopped for a tick does when the show goes on.
void FinishKeyTest(Machine& machine);

}  // namespace nordax
