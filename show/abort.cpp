#include "show/abort.h"

#include "display/adapter.h"
#include "show/show.h"

namespace nordax {

void EndProgram(int code) {
  throw ProgramEnd{code};
}

void AbortShow(Show& show, AbortCause cause) {
  SetVideoMode(show, kTextMode);
  show.host.WriteLine(kAbortMessage);
  show.host.ReadLine();
  // A lack of memory is a failure, not a success; a key or a missing buffer
  // ends as the show always ended.
  EndProgram(cause == AbortCause::kNoMemory ? kExitNoMemory : 0);
}

void KeyTest(Show& show) {
  if (show.host.KeyWaiting()) AbortShow(show, AbortCause::kKey);
}

}  // namespace nordax
