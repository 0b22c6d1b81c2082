#pragma once

#include <cstdint>

namespace nordax {

// The local time of day now, in microseconds since midnight.
uint64_t LocalTimeOfDayUs();

}  // namespace nordax
