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
  return {false};
}

void ShowAbortMessage(Stage& stage) {
  SetVideoMode(stage, kTextMode);
  WriteLine(stage, kAbortMessage);
}

void EndAfterAbort(Stage& stage) {
  // Deliberate change: a lack of memory ended with 0, reported as a
  // success; it ends with 203. A key or a missing buffer ends as it always did.
  Machine& m = stage.machine;
  m.ending = m.abortedBy == AbortCause::kNoMemory ? Ending::kOutOfMemory
             : m.closing                          ? Ending::kClosed
                                                  : Ending::kAborted;
}

}  // namespace nordax
