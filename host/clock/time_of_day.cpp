/*
 * Turns one reading of the system clock into local microseconds since midnight, so the seconds and
 * their fraction belong to the same moment.
 */
#include "host/clock/time_of_day.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace nordax {

uint64_t LocalTimeOfDayUs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  // The library may round to whole seconds upwards; this difference is then negative and counts as
  // 0 below.
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since_second).count();
  // A leap second shows as the 59th.
  return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 +
          uint64_t(std::min(local.tm_sec, 59))) *
             1'000'000u +
         uint64_t(std::max<int64_t>(0, micros));
}

}  // namespace nordax
