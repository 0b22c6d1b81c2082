#pragma once

#include <cstdint>

#include "machine/clock.h"
#include "machine/script.h"
#include "machine/stage.h"

namespace nordax {

// What many acts' scripts share.

// End tests: the passes made, or the seconds on the show clock since the
// act's set-up started it again.
template <uint32_t kPasses>
bool AfterPasses(Stage& stage) {
  return stage.position.passes >= kPasses;
}
template <int kSeconds>
bool SecondsPassed(Stage& stage) {
  return ClockPassed(stage, kSeconds);
}

// The set-up of an act timed by the show clock that has nothing else to do.
inline constexpr Step kResetClockOnly[] = {Work(ResetClock)};

}  // namespace nordax
