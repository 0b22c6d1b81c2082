#include "host/clock/time_of_day.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace nordax {

TimeOfDay VirtualTimeOfDay(uint64_t start_us, uint64_t elapsed_us) {
  const uint64_t hundredths = ((start_us + elapsed_us) % kMicrosPerDay) / 10'000u;
  TimeOfDay t;
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  t.seconds = static_cast<uint16_t>(hundredths / 100 % 60);
  t.minutes = static_cast<uint16_t>(hundredths / 6000 % 60);
  t.hours = static_cast<uint16_t>(hundredths / 360000);
  return t;
}

uint64_t LocalTimeOfDayUs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since_second).count();
  // A leap second shows as the 59th.
  return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 +
          uint64_t(std::min(local.tm_sec, 59))) *
             1'000'000u +
         uint64_t(std::max<int64_t>(0, micros));
}

}  // namespace nordax
