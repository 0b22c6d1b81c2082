#pragma once

namespace nordax {

// From now on, should the window system's connection be lost (the X server
// ended or killed our client) or a request of ours fail outright, the
// program ends at once with one line on standard error and exit code 1, the
// terminal as it was found, instead of Xlib's own messages and exit.
void EndOnLostDisplay();

}  // namespace nordax
