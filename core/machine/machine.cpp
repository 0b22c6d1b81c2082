#include "machine/machine.h"

namespace nordax {

// 1 000 000 / fps, rounded to the nearest whole number with halves up.
Machine::Machine(const Settings& s)
    : fps(s.fps),
      period(TickPeriodUs(s.fps)),
      uncapped(s.uncapped),
      startTimeUs(s.startTimeUs),
      heapBytes(s.heapBytes) {}

}  // namespace nordax
