#pragma once

#include "show/real.h"

namespace nordax {

struct Show;

// Seconds since midnight, rounded as a Real.
Real ClockNow(Show& show);
void ResetClock(Show& show);
// At least `threshold` seconds since the last ResetClock; an act that runs
// past midnight counts the day's wrap instead of waiting forever.
bool ClockPassed(Show& show, Real threshold);

}  // namespace nordax
