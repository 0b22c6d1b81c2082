#include <gtest/gtest.h>

#include <vector>

#include "host/clock/frame_clock.h"
#include "host/clock/time_of_day.h"

namespace nordax {
namespace {

TEST(FrameClockTest, TickPeriodRoundsHalvesUp) {
  EXPECT_EQ(TickPeriodUs(70), 14286u);
  EXPECT_EQ(TickPeriodUs(1), 1'000'000u);
  EXPECT_EQ(TickPeriodUs(3), 333'333u);
  EXPECT_EQ(TickPeriodUs(1000), 1000u);
  EXPECT_EQ(TickPeriodUs(16), 62'500u);
  EXPECT_EQ(TickPeriodUs(7), 142'857u);
}

TEST(FrameClockTest, WaitsCopiesAndEmptyPassesMoveTime) {
  FrameClock clock(100);
  std::vector<uint64_t> ticks;
  clock.SetTickHandler([&](uint64_t t) { ticks.push_back(t); });

  clock.KeyTest();  // nothing shown since the start: one tick
  EXPECT_EQ(clock.now(), 100u);
  clock.Delay(0);  // a wait of 0 still counts as something shown
  clock.KeyTest();
  EXPECT_EQ(clock.now(), 100u);
  clock.Delay(1);  // 1000 us: ticks 200 to 1100
  EXPECT_EQ(clock.now(), 1100u);
  EXPECT_EQ(ticks.size(), 11u);
  clock.KeyTest();
  clock.ScreenCopied();  // the copied image waits for the next tick
  EXPECT_EQ(clock.now(), 1200u);
  clock.ScreenCopied();
  EXPECT_EQ(clock.now(), 1300u);
  clock.KeyTest();
  clock.KeyTest();  // an empty pass lasts one tick
  EXPECT_EQ(clock.now(), 1400u);
  ASSERT_EQ(ticks.size(), 14u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 100u * (i + 1));
}

TEST(FrameClockTest, ACopyBetweenTicksWaitsOnlyForTheNextOne) {
  FrameClock clock(14286);
  clock.Delay(10);  // 10000 us
  clock.ScreenCopied();
  EXPECT_EQ(clock.now(), 14286u);
}

TEST(VirtualTimeOfDayTest, TruncatesHundredthsAndWrapsAtMidnight) {
  const uint64_t start = ((23ull * 60 + 59) * 60 + 59) * 1'000'000 + 990'000;  // 23:59:59.99
  TimeOfDay t = VirtualTimeOfDay(start, 9'999);
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.hundredths, 99);
  t = VirtualTimeOfDay(start, 10'000);
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(t.hundredths, 0);
}

}  // namespace
}  // namespace nordax
