#pragma once

namespace nordax {

// Node's event loop calls `turn` again and again, each time once node has
// done what waited meanwhile (a signal's handler among it), until the
// program exits. Does not return.
[[noreturn]] void TakeNodeTurns(void (*turn)());

// Ends the program under node with `code`, standard output and error flushed.
[[noreturn]] void ExitNode(int code);

// Handlers for the native program's stop signals (host/platform/signals.h) that
// note them as its handlers do (g_stop_signal); the next turn sees them.
void CatchNodeStopSignals();

}  // namespace nordax
