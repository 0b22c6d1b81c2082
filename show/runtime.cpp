/*
 * Passes a wait in milliseconds on to the show's host.
 */
#include "show/runtime.h"

#include "show/show.h"

namespace nordax {

void DelayMs(Show& show, uint16_t ms) {
  show.host.DelayMs(ms);
}

}  // namespace nordax
