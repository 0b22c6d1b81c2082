#include "host/clock/paced_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace nordax {
namespace {

constexpr uint64_t P = 14286;  // 70 ticks a second

// The machine's time, moved by the test (work) and by the clock (sleep).
struct FakeMachine {
  uint64_t now = 0;
  std::vector<uint64_t> sleeps;  // the times slept until
  std::vector<uint64_t> frames;  // the times frames were shown

  PacedClock Clock(bool uncapped = false) {
    return PacedClock(static_cast<uint32_t>(P), uncapped,
                      {[this] { return now; },
                       [this](uint64_t t) {
                         sleeps.push_back(t);
                         if (t > now) now = t;
                       }},
                      [this] { frames.push_back(now); });
  }
};

TEST(PacedClockTest, CopyWaitsForTheNextTickAndShowsItThere) {
  FakeMachine m;
  PacedClock clock = m.Clock();
  clock.ScreenCopied();
  EXPECT_EQ(m.now, P);
  EXPECT_EQ(m.frames, (std::vector<uint64_t>{P}));
  clock.KeyTest();  // after a copy the key test does not wait
  EXPECT_EQ(m.now, P);
  clock.KeyTest();  // a pass that showed nothing lasts one tick
  EXPECT_EQ(m.now, 2 * P);
}

TEST(PacedClockTest, WaitsAreNotShortenedByWorkDoneBefore) {
  FakeMachine m;
  PacedClock clock = m.Clock();
  m.now = 50'000;  // the pass took 50 ms of drawing
  clock.Delay(10);
  EXPECT_EQ(m.now, 60'000u);
  m.now = 70'000;  // 20 ms of drawing, past the tick at 57144
  clock.ScreenCopied();
  EXPECT_EQ(m.now, 5 * P) << "the copy waits for the tick after the drawing";
}

TEST(PacedClockTest, FallenBehindOnlyTheNewestTickIsShown) {
  FakeMachine m;
  PacedClock clock = m.Clock();
  clock.ScreenCopied();
  m.frames.clear();
  m.now = 100'000;  // ticks 2P to 6P passed during the work; 7P is 100002
  clock.ScreenCopied();
  EXPECT_EQ(m.frames, (std::vector<uint64_t>{100'000, 7 * P}));
  EXPECT_EQ(m.now, 7 * P);
}

TEST(PacedClockTest, UncappedOnlyWaitsSleep) {
  FakeMachine m;
  PacedClock clock = m.Clock(/*uncapped=*/true);
  clock.ScreenCopied();
  clock.KeyTest();
  clock.KeyTest();
  EXPECT_EQ(m.now, 0u);
  EXPECT_TRUE(m.frames.empty());
  m.now = 20'000;  // drawing as fast as it goes still shows the ticks passed
  clock.ScreenCopied();
  EXPECT_EQ(m.frames, (std::vector<uint64_t>{20'000}));
  clock.Delay(30);
  EXPECT_EQ(m.now, 50'000u);
  EXPECT_EQ(m.frames, (std::vector<uint64_t>{20'000, 2 * P, 3 * P}));
}

}  // namespace
}  // namespace nordax
