// Cutting a video into parts: the ranges, the setting for their number, and
// the log of keys that lets each part's show play as the run's did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/output/input_log.h"
#include "host/video/video_parts.h"
#include "nordax/core.h"

namespace nordax {
namespace {

TEST(BalancedRangesTest, CutsWhereTheCostIsShared) {
  struct Case {
    const char* name;
    std::vector<double> costs;
    int parts;
    size_t min_frames;
    std::vector<FrameRange> expected;
  };
  const std::vector<double> even(12, 1.0);
  // The first four frames cost as much as the eight after them.
  std::vector<double> front = {4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1};
  const Case cases[] = {
      {"even", even, 3, 1, {{0, 4}, {4, 8}, {8, 12}}},
      {"costly front", front, 3, 1, {{0, 2}, {2, 4}, {4, 12}}},
      {"one part", even, 1, 1, {{0, 12}}},
      {"no frames", {}, 4, 1, {}},
      {"parts kept long enough", even, 6, 4, {{0, 4}, {4, 8}, {8, 12}}},
      {"too short to cut", even, 4, 12, {{0, 12}}},
      {"more parts than frames", {1, 1}, 8, 1, {{0, 1}, {1, 2}}},
      // The cheap tail still gets its minimum length.
      {"minimum at the end", {9, 9, 9, 9, 1, 1}, 3, 2, {{0, 2}, {2, 4}, {4, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FrameRange> ranges = BalancedRanges(c.costs, c.parts, c.min_frames);
    EXPECT_EQ(ranges, c.expected);
  }
}

TEST(VideoPartsWantedTest, ReadsTheSettingOrCountsTheProcessors) {
  struct Case {
    const char* setting;  // nullptr: not set
    int expected;         // 0: the processors' count
    bool refused;
  };
  const Case cases[] = {{nullptr, 0, false}, {"", 0, false},  {"1", 1, false},
                        {"64", 64, false},   {"0", 1, true},  {"65", 1, true},
                        {"3x", 1, true},     {"-2", 1, true}, {"two", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    if (c.setting) {
      setenv("NORDAX_VIDEO_PARTS", c.setting, 1);
    } else {
      unsetenv("NORDAX_VIDEO_PARTS");
    }
    std::string error;
    const int parts = VideoPartsWanted(error);
    EXPECT_EQ(!error.empty(), c.refused) << error;
    if (c.expected > 0) {
      EXPECT_EQ(parts, c.expected);
    } else {
      EXPECT_GE(parts, 1);
      EXPECT_LE(parts, 16);
    }
  }
  unsetenv("NORDAX_VIDEO_PARTS");
}

// Every frame a show showed, with its picture's write counts and CRC.
struct FrameSeen {
  uint64_t number;
  uint64_t pixels;
  uint64_t palette;
  friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
};

// A run with keys in the middle of the show: an abort, then a typed line.
// The show played again from the log shows the same frames, and ends as
// the run did.
TEST(InputLogTest, TheShowPlayedAgainShowsTheSameFrames) {
  InputLog log;
  std::vector<FrameSeen> run;
  Core core;
  for (uint64_t step = 0; core.state() != RunState::kEnded; ++step) {
    StepInput input;
    if (step == 1500) input.keys = "x";
    if (core.state() == RunState::kReadingLine) input.keys = "ok\r";
    input.keysEnded = step > 1600;
    log.Note(input);
    const Tick tick = core.Step(input);
    if (tick.frame) {
      run.push_back({tick.number, core.picture().pixelsVersion, core.picture().paletteVersion});
    }
  }
  ASSERT_GT(run.size(), 100u);
  ASSERT_LT(run.size(), 1500u) << "the key aborted the show";

  std::vector<FrameSeen> again;
  Core replay;
  InputLog::Reader keys(log);
  while (replay.state() != RunState::kEnded) {
    const Tick tick = replay.Step(keys.Next());
    if (tick.frame) {
      again.push_back(
          {tick.number, replay.picture().pixelsVersion, replay.picture().paletteVersion});
    }
  }
  EXPECT_EQ(again, run);
  EXPECT_EQ(replay.exitCode(), core.exitCode());
}

}  // namespace
}  // namespace nordax
