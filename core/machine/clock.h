#pragma once

#include <cstdint>

#include "numbers/real.h"

namespace nordax {

struct Machine;
struct Stage;

struct TimeOfDay {
  uint16_t hours = 0;
  uint16_t minutes = 0;
  uint16_t seconds = 0;
  uint16_t hundredths = 0;
};

constexpr uint64_t kMicrosPerDay = 86'400'000'000ull;

// The time of day at `start` plus `elapsed` microseconds, modulo one day,
// hundredths truncated.
TimeOfDay TimeOfDayAt(uint64_t start_us, uint64_t elapsed_us);
// The show's: its start plus its time.
TimeOfDay ReadTimeOfDay(const Machine& machine);

// Seconds since midnight, rounded as a Real.
Real ClockNow(Stage& stage);
void ResetClock(Stage& stage);
// At least `threshold` seconds since the last ResetClock; an act that runs
// past midnight counts the day's wrap instead of waiting forever.
bool ClockPassed(Stage& stage, Real threshold);

}  // namespace nordax
