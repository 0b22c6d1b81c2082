#include "machine/clock.h"

#include "machine/stage.h"

namespace nordax {

TimeOfDay TimeOfDayAt(uint64_t start_us, uint64_t elapsed_us) {
  const uint64_t hundredths = ((start_us + elapsed_us) % kMicrosPerDay) / 10'000u;
  TimeOfDay t;
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  t.seconds = static_cast<uint16_t>(hundredths / 100 % 60);
  t.minutes = static_cast<uint16_t>(hundredths / 6000 % 60);
  t.hours = static_cast<uint16_t>(hundredths / 360000);
  return t;
}

TimeOfDay ReadTimeOfDay(const Machine& m) {
  return TimeOfDayAt(m.startTimeUs, m.now);
}

Real ClockNow(Stage& stage) {
  const TimeOfDay t = ReadTimeOfDay(stage.machine);
  const int32_t s = int32_t{t.hours} * 3600 + int32_t{t.minutes} * 60 + int32_t{t.seconds};
  return static_cast<Extended>(s) + static_cast<Extended>(t.hundredths) / Extended{100};
}

void ResetClock(Stage& stage) {
  stage.clockStart = ClockNow(stage);
}

bool ClockPassed(Stage& stage, Real threshold) {
  const Real now = ClockNow(stage);
  Extended elapsed = Extended{now} - Extended{stage.clockStart};
  // Deliberate change: across midnight the time of day starts again
  // at 0, and an act that spanned midnight waited forever; the wrap is
  // counted, so it ends on time.
  if (Extended{now} < Extended{stage.clockStart}) {
    elapsed = (Extended{now} + Extended{86400}) - Extended{stage.clockStart};
  }
  return elapsed >= Extended{threshold};
}

}  // namespace nordax
