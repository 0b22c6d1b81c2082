#include <gtest/gtest.h>

#include "control/waits.h"
#include "display/adapter.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

constexpr uint64_t kSecond = 1'000'000;

uint64_t At(uint64_t h, uint64_t m, uint64_t s, uint64_t hundredths) {
  // Microseconds since midnight: 18:12:16.00 is 65536 whole seconds, so 65,536,000,000, too large
  // for 32 bits.
  return ((h * 60 + m) * 60 + s) * kSecond + hundredths * 10'000;
}

TEST(ClockTest, NowIsTheRoundedSecondsOfTheDay) {
  const struct {
    uint64_t start;
    // Fractional cases go through Real too, because 86399.99 has no exact binary form and must be
    // rounded as the clock rounds it.
    Extended seconds;
  } cases[] = {
      {At(18, 12, 16, 0), 65536.0L},
      {At(0, 0, 0, 0), 0.0L},
      {At(23, 59, 59, 99), Real(Extended{86399} + Extended{99} / Extended{100.0L})},
      {At(12, 0, 0, 7), Real(Extended{43200} + Extended{7} / Extended{100.0L})},
  };
  for (const auto& c : cases) {
    Settings settings = Rig::TestSettings();
    settings.startTimeUs = c.start;
    Stage stage(settings);
    EXPECT_EQ(Extended{ClockNow(stage)}, c.seconds);
  }
}

// The time of day is the start plus the show's time, modulo a day: past
// midnight it starts again at 00:00:00.00.
TEST(ClockTest, TheTimeOfDayStartsAgainAtMidnight) {
  const TimeOfDay t = TimeOfDayAt(At(23, 59, 59, 99), 20'000);
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(t.hundredths, 1);
  Settings settings = Rig::TestSettings();
  settings.startTimeUs = At(23, 59, 59, 0);
  Stage stage(settings);
  (void)DelayMs(stage, 1500);
  EXPECT_EQ(Extended{ClockNow(stage)}, Real(Extended{1} / Extended{2}));
}

TEST(ClockTest, PassedCountsEqualityAndStaysTrue) {
  Stage stage{Rig::TestSettings()};
  ResetClock(stage);
  EXPECT_FALSE(ClockPassed(stage, 2));
  (void)DelayMs(stage, 1990);
  EXPECT_FALSE(ClockPassed(stage, 2));
  (void)DelayMs(stage, 10);  // exactly 2.00 s later
  EXPECT_TRUE(ClockPassed(stage, 2));
  (void)DelayMs(stage, 5000);
  EXPECT_TRUE(ClockPassed(stage, 2));
}

// The clock compares the rounded Reals, not whole hundredths: 2.01 less 0.01
// is a hair below 2.0, so two seconds after 00:00:00.01 have not yet passed.
TEST(ClockTest, ComparesRoundedTimesNotHundredths) {
  Settings settings = Rig::TestSettings();
  settings.startTimeUs = At(0, 0, 0, 1);
  Stage stage(settings);
  ResetClock(stage);
  (void)DelayMs(stage, 2000);
  EXPECT_FALSE(ClockPassed(stage, 2));
  (void)DelayMs(stage, 10);
  EXPECT_TRUE(ClockPassed(stage, 2));
}

// The seconds of the day fall from 86399 to 0 during the first wait, so a plain difference from
// the reset time would be negative here.
TEST(ClockTest, AnActAcrossMidnightEndsOnTime) {
  Settings settings = Rig::TestSettings();
  settings.startTimeUs = At(23, 59, 59, 0);
  Stage stage(settings);
  ResetClock(stage);
  (void)DelayMs(stage, 1500);  // 00:00:00.50
  EXPECT_FALSE(ClockPassed(stage, 2));
  (void)DelayMs(stage, 500);  // 00:00:01.00, two seconds after the reset
  EXPECT_TRUE(ClockPassed(stage, 2));
}

}  // namespace
}  // namespace nordax
