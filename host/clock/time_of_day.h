#pragma once

#include <cstdint>

#include "machine/host.h"

namespace nordax {

constexpr uint64_t kMicrosPerDay = 86'400'000'000ull;

// The time of day at `start` plus `elapsed` microseconds, modulo one day,
// hundredths truncated.
TimeOfDay VirtualTimeOfDay(uint64_t start_us, uint64_t elapsed_us);

// The local time of day now, in microseconds since midnight.
uint64_t LocalTimeOfDayUs();

}  // namespace nordax
