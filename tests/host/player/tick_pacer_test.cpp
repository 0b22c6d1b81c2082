#include "host/player/tick_pacer.h"

#include <gtest/gtest.h>

namespace nordax {
namespace {

constexpr uint64_t kTick = 14286;

TEST(TickPacerTest, TicksFallDueAtTheirTimeFromWhereTheShowWas) {
  TickPacer pacer(/*now_us=*/1'000'000, /*show_us=*/5 * kTick);
  EXPECT_EQ(pacer.DueAt(6 * kTick), 1'000'000 + kTick);
  EXPECT_FALSE(pacer.Due(6 * kTick, 1'000'000 + kTick - 1));
  EXPECT_TRUE(pacer.Due(6 * kTick, 1'000'000 + kTick));
}

// A small lag is made up by stepping faster; a large one is forgotten, so the
// show goes on from where it is rather than racing.
TEST(TickPacerTest, ALagBeyondTheLimitIsForgotten) {
  TickPacer pacer(0, 0);
  pacer.ForgetLag(kTick, kTick + TickPacer::kMaxLagUs);
  EXPECT_EQ(pacer.DueAt(kTick), kTick);
  pacer.ForgetLag(kTick, 10'000'000);
  EXPECT_EQ(pacer.DueAt(kTick), 10'000'000u);
  EXPECT_EQ(pacer.DueAt(2 * kTick), 10'000'000u + kTick);
}

TEST(TickPacerTest, APauseMovesEveryTickOnByItsLength) {
  TickPacer pacer(0, 0);
  pacer.Pause(100);
  pacer.Pause(200);  // already paused: the first moment counts
  EXPECT_TRUE(pacer.paused());
  pacer.Resume(3'000'100);
  EXPECT_FALSE(pacer.paused());
  EXPECT_EQ(pacer.DueAt(kTick), kTick + 3'000'000);
  pacer.Resume(9'000'000);  // not paused: nothing
  EXPECT_EQ(pacer.DueAt(kTick), kTick + 3'000'000);
}

}  // namespace
}  // namespace nordax
