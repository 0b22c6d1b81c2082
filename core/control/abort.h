#pragma once

#include <string_view>

#include "machine/machine.h"

namespace nordax {

struct Stage;

constexpr std::string_view kAbortMessage = "Inge minne/programmet avbr\x94ts.";

// Leaves the acts: the show stops here for good, and the abort path runs.
Wait AbortShow(Stage& stage, AbortCause cause);
// The same from an effect that cannot stop itself: the show stops for good
// at its next wait, and the effect does nothing more before it.
void RequestAbort(Stage& stage, AbortCause cause);

// The abort path's steps: text mode and the message; then, once the line
// is read (none after the window was closed), the end of the program, its
// ending by the cause.
void ShowAbortMessage(Stage& stage);
void EndAfterAbort(Stage& stage);

}  // namespace nordax
