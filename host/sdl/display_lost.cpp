#include "host/sdl/display_lost.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

#include "host/platform/terminal.h"

namespace nordax {
namespace {

// Xlib ends the program once the handler returns: it must not.
[[noreturn]] void EndWith(const char* message) {
  RestoreTerminalAtOnce();
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, message, std::strlen(message));
  _exit(1);
}

extern "C" int OnConnectionLost(Display* /*display*/) {
  EndWith("nordax: the connection to the display was lost\n");
}

// SDL sets its own handler around the requests that may fail on purpose;
// this one stands in for Xlib's default, which prints the request and exits.
extern "C" int OnRequestFailed(Display* /*display*/, XErrorEvent* /*error*/) {
  EndWith("nordax: the display refused a request of the window\n");
}

}  // namespace

void EndOnLostDisplay() {
  XSetIOErrorHandler(OnConnectionLost);
  XSetErrorHandler(OnRequestFailed);
}

}  // namespace nordax
