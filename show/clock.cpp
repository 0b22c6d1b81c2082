#include "show/clock.h"

#include "show/show.h"

namespace nordax {

Real ClockNow(Show& show) {
  const TimeOfDay t = show.host.ReadTimeOfDay();
  const int32_t s = int32_t{t.hours} * 3600 + int32_t{t.minutes} * 60 + int32_t{t.seconds};
  return static_cast<Extended>(s) + static_cast<Extended>(t.hundredths) / Extended{100.0L};
}

void ResetClock(Show& show) {
  show.clockStart = ClockNow(show);
}

bool ClockPassed(Show& show, Real threshold) {
  const Real now = ClockNow(show);
  Extended elapsed = Extended{now} - Extended{show.clockStart};
  // Across midnight the time of day starts again at 0: count the wrap, so an
  // act that spans midnight still ends on time.
  if (Extended{now} < Extended{show.clockStart}) {
    elapsed = (Extended{now} + Extended{86400.0L}) - Extended{show.clockStart};
  }
  return elapsed >= Extended{threshold};
}

}  // namespace nordax
