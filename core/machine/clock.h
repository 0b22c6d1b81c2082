#pragma once

#include "numbers/real.h"

namespace nordax {

struct Stage;

// Seconds since midnight, rounded as a Real.
Real ClockNow(Stage& stage);
void ResetClock(Stage& stage);
// At least `threshold` seconds since the last ResetClock; an act that runs
// past midnight counts the day's wrap instead of waiting forever.
bool ClockPassed(Stage& stage, Real threshold);

}  // namespace nordax
