// The real clock's start: the local time of day in microseconds since
// midnight, whatever the broken-down time holds.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "host/platform/environment.h"

namespace nordax::testing {
namespace {

TEST(TimeOfDayTest, ALeapSecondCountsAsTheFiftyNinthAndStaysInTheDay) {
  using namespace std::chrono;
  // 250 ms past a whole second.
  const system_clock::time_point now = system_clock::from_time_t(1'700'000'000) + 250ms;
  const struct {
    int hour, minute, second;
    uint64_t micros;
  } cases[] = {
      {0, 0, 0, 250'000},
      {12, 34, 56, (12 * 3600 + 34 * 60 + 56) * 1'000'000ull + 250'000},
      {23, 59, 59, 86'399'250'000ull},
      {23, 59, 60, 86'399'250'000ull},  // the leap second
      {11, 59, 60, (11 * 3600 + 59 * 60 + 59) * 1'000'000ull + 250'000},
  };
  for (const auto& c : cases) {
    std::tm local{};
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    const uint64_t us = MicrosSinceMidnight(local, now);
    EXPECT_EQ(us, c.micros) << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_LT(us, 86'400'000'000ull);
  }
}

}  // namespace
}  // namespace nordax::testing
