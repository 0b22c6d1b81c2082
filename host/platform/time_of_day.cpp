/*
 * Turns a local calendar time and the clock reading it came from into microseconds since local
 * midnight.
 */
#include <algorithm>

#include "host/platform/environment.h"

namespace nordax {

uint64_t MicrosSinceMidnight(const std::tm& local, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since_second).count();
  // A leap second (tm_sec 60) counts as 59, so 23:59:60 still stays below 86,400,000,000.
  return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 +
          uint64_t(std::min(local.tm_sec, 59))) *
             1'000'000u +
         uint64_t(std::max<int64_t>(0, micros));
}

}  // namespace nordax
