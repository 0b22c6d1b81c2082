#pragma once

#include <cstdint>

namespace nordax {

// Sleeps for about `us` microseconds: to within a fraction of a tick, which
// Windows' usual sleep (its 15.6 ms timer) does not give.
void SleepForUs(uint64_t us);

}  // namespace nordax
