#include "control/abort.h"

#include "control/waits.h"
#include "display/adapter.h"
#include "display/console.h"
#include "machine/stage.h"

namespace nordax {

void RequestAbort(Stage& stage, AbortCause cause) {
  if (!stage.machine.Stopping()) stage.machine.abort = cause;
}

Wait AbortShow(Stage& stage, AbortCause cause) {
  RequestAbort(stage, cause);
  return {stage.machine, false};
}

Task AbortPath(Stage& stage, AbortCause cause) {
  SetVideoMode(stage, kTextMode);
  WriteLine(stage, kAbortMessage);
  co_await ReadLine(stage);
  // Deliberate change: a lack of memory ended with 0, reported as a
  // success; it ends with 203. A key or a missing buffer ends as it always did.
  Machine& m = stage.machine;
  m.ending = cause == AbortCause::kNoMemory ? Ending::kOutOfMemory
             : m.closing                    ? Ending::kClosed
                                            : Ending::kAborted;
}

}  // namespace nordax
