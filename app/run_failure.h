#pragma once

#include <exception>
#include <new>
#include <string>

#include "host/host_error.h"
#include "host/platform/signals.h"
#include "host/text/message.h"

namespace nordax {

// The exit code of a run ended by the exception being handled, once what
// went wrong was said: a stop signal's end (128 + the signal), also for a
// failure a stop signal brought about (a write it cut short, a child it
// ended); otherwise kExitHostFailure. Call it in a catch block: each
// program's run ends the same way, whatever it was `doing`.
inline int ExitCodeOfFailure(const char* doing) {
  try {
    throw;
  } catch (const Stopped& stop) {
    return 128 + stop.signal;
  } catch (const std::bad_alloc&) {
    PrintError(std::string("out of memory while ") + doing);
  } catch (const std::exception& e) {
    if (g_stop_signal != 0) return 128 + g_stop_signal;
    PrintError(e.what());
  }
  return kExitHostFailure;
}

}  // namespace nordax
