#include "control/abort.h"

#include "machine/stage.h"
#include "display/adapter.h"

namespace nordax {

void AbortShow(Stage& stage, AbortCause cause) {
  SetVideoMode(stage, kTextMode);
  stage.host.WriteLine(kAbortMessage);
  stage.host.ReadLine();
  // Deliberate change: a lack of memory ended with 0, reported as a
  // success; it ends with 203. A key or a missing buffer ends as it always did.
  EndProgram(cause == AbortCause::kNoMemory ? kExitNoMemory : 0);
}

void KeyTest(Stage& stage) {
  if (stage.host.KeyWaiting()) AbortShow(stage, AbortCause::kKey);
}

}  // namespace nordax
