#include "host/web/watched_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace nordax {
namespace {

constexpr uint64_t P = 14286;  // 70 ticks a second

// The page's time, moved by the test (work, stalls) and by the clock (sleep).
struct FakePage {
  uint64_t now = 0;
  std::vector<uint64_t> sleeps;  // the times slept until
  std::vector<uint64_t> shown;   // the page's time at each tick shown

  WatchedClock Clock(bool paced = true) {
    return WatchedClock(static_cast<uint32_t>(P), paced,
                        {[this] { return now; },
                         [this](uint64_t t) {
                           sleeps.push_back(t);
                           if (t > now) now = t;
                         }},
                        [this] { shown.push_back(now); });
  }
};

TEST(WatchedClockTest, EveryTickIsShownAtItsTime) {
  FakePage page;
  WatchedClock clock = page.Clock();
  clock.Delay(50);  // crosses three ticks
  EXPECT_EQ(page.shown, (std::vector<uint64_t>{P, 2 * P, 3 * P}));
  EXPECT_EQ(page.now, 50'000u);
  page.now += 3'000;  // drawing, a little late but within a tick
  clock.ScreenCopied();
  EXPECT_EQ(clock.now(), 4 * P);
  EXPECT_EQ(page.now, 4 * P) << "a small delay is made up";
}

TEST(WatchedClockTest, WorkTakesNoShowTime) {
  FakePage page;
  WatchedClock clock = page.Clock();
  page.now = 40'000;  // a pass that drew for 40 ms
  clock.ScreenCopied();
  EXPECT_EQ(clock.now(), P) << "the virtual clock moves by the show's rules only";
  EXPECT_EQ(page.shown.size(), 1u);
}

TEST(WatchedClockTest, AfterAStallTheShowGoesOnInsteadOfRacing) {
  FakePage page;
  WatchedClock clock = page.Clock();
  clock.ScreenCopied();
  page.now += 10'000'000;  // the page was in the background for 10 s
  clock.ScreenCopied();    // the stalled tick shows at once
  EXPECT_EQ(clock.now(), 2 * P);
  const uint64_t resumed = page.now;
  page.sleeps.clear();
  for (int i = 0; i < 3; ++i) clock.ScreenCopied();
  EXPECT_EQ(page.sleeps, (std::vector<uint64_t>{resumed + P, resumed + P, resumed + 2 * P,
                                                resumed + 2 * P, resumed + 3 * P, resumed + 3 * P}))
      << "one tick apart from where it resumed";
  EXPECT_EQ(page.shown.size(), 5u) << "and still every tick";
}

TEST(WatchedClockTest, UnpacedNeverWaits) {
  FakePage page;
  WatchedClock clock = page.Clock(/*paced=*/false);
  clock.Delay(5000);
  for (int i = 0; i < 10; ++i) clock.KeyTest();
  EXPECT_EQ(page.now, 0u);
  // 349 ticks in the wait; the first key test after it takes none, the nine
  // after that one each.
  EXPECT_EQ(clock.now(), 358 * P);
  EXPECT_EQ(page.shown.size(), 358u);
  for (uint64_t t : page.sleeps) EXPECT_EQ(t, 0u) << "only turns for the page, no waits";
}

}  // namespace
}  // namespace nordax
