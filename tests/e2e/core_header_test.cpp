// The show driven through its public header alone, as any front end drives
// it: a step a tick, the picture and console read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/output/crc32.h"
#include "host/output/frame_sink.h"
#include "nordax/core.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

std::vector<std::string> Lines(const std::vector<ConsoleEvent>& events) {
  std::vector<std::string> lines;
  for (const ConsoleEvent& e : events) {
    if (e.kind == ConsoleEvent::Kind::kLine) lines.push_back(e.text);
  }
  return lines;
}

TEST(CoreHeaderTest, EveryStepOfTheWholeShowIsTheGoldenFrame) {
  const std::vector<std::string> want = GoldenChecksums();
  ASSERT_FALSE(want.empty());
  Core core;
  std::vector<ConsoleEvent> console;
  size_t frame = 0;
  uint64_t last_tick = 0;
  while (core.state() != RunState::kEnded) {
    const Tick tick = core.Step();
    console.insert(console.end(), core.console().begin(), core.console().end());
    if (tick.reached) {
      ASSERT_EQ(tick.timeUs, last_tick + core.tickPeriodUs()) << "one tick a step";
      last_tick = tick.timeUs;
      ASSERT_EQ(core.nextTickUs(), tick.timeUs + core.tickPeriodUs());
    }
    if (!tick.frame) continue;
    ASSERT_LT(frame, want.size()) << "more frames than the golden file";
    ASSERT_EQ(tick.number, frame);
    ASSERT_EQ(ChecksumLine(tick, core.picture()), want[frame]) << "frame " << frame;
    ++frame;
  }
  EXPECT_EQ(frame, want.size());
  EXPECT_EQ(frame, ShowFramesAbout(kDefaultFps));
  EXPECT_EQ(core.tickPeriodUs(), 14286u);
  EXPECT_EQ(core.ending(), Ending::kNormal);
  EXPECT_EQ(core.exitCode(), 0);
  const std::vector<std::string> lines = Lines(console);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), "This is u:nordax?");
  EXPECT_EQ(lines.back(), std::string(44, '-'));
  EXPECT_EQ(console[1].kind, ConsoleEvent::Kind::kRecolour);  // the caption's fade
  EXPECT_FALSE(core.graphics());
}

// A key at a chosen step: the abort message, the line read with the key
// that aborted as its first character, then the end with 0.
TEST(CoreHeaderTest, AKeyAtAChosenTickAbortsAndTheLineIsRead) {
  Core core;
  Tick tick;
  while (!(tick.frame && tick.number == 4000)) tick = core.Step();
  const int act = core.act();
  // The frame's pass tests the key first thing in the next step, with its keys.
  EXPECT_FALSE(core.Step({.keys = "q"}).reached);
  EXPECT_EQ(core.act(), act);
  ASSERT_EQ(core.state(), RunState::kReadingLine);
  EXPECT_FALSE(core.graphics());
  std::vector<ConsoleEvent> events(core.console().begin(), core.console().end());
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].kind, ConsoleEvent::Kind::kModeSet);
  EXPECT_EQ(events[1].text, "Inge minne/programmet avbr\x94ts.");
  EXPECT_EQ(events[2].kind, ConsoleEvent::Kind::kEcho);
  EXPECT_EQ(events[2].text, "q");
  EXPECT_FALSE(core.Step({.keys = "ok"}).reached);
  EXPECT_EQ(core.state(), RunState::kReadingLine);
  EXPECT_EQ(core.ending(), Ending::kNone);
  core.Step({.keys = "\r"});
  EXPECT_EQ(core.state(), RunState::kEnded);
  EXPECT_EQ(core.ending(), Ending::kAborted);
  EXPECT_EQ(core.exitCode(), 0);
  EXPECT_EQ(core.console().back().kind, ConsoleEvent::Kind::kLineEnd);
}

// The end codes: a heap too small for the panel screen ends with 203 where
// the panel is taken, without the abort message; closing the window ends at
// the next key test with the message and no line; the ending skipped to.
TEST(CoreHeaderTest, EndsAndTheirCodes) {
  {
    Core core({.heapBytes = 64000 + 37000});  // the shift screen fits, not the panel too
    std::vector<ConsoleEvent> console;
    while (core.state() != RunState::kEnded) {
      core.Step();
      console.insert(console.end(), core.console().begin(), core.console().end());
    }
    EXPECT_EQ(core.ending(), Ending::kOutOfMemory);
    EXPECT_EQ(core.exitCode(), 203);
    EXPECT_EQ(core.act(), 16);
    EXPECT_TRUE(core.graphics());
    EXPECT_EQ(Lines(console).size(), 1u);  // the caption only
  }
  {
    Core core;
    while (core.frames() < 100) core.Step();
    core.Step({.close = true});
    EXPECT_EQ(core.state(), RunState::kEnded);
    EXPECT_EQ(core.ending(), Ending::kClosed);
    EXPECT_EQ(core.exitCode(), 0);
    std::vector<ConsoleEvent> events(core.console().begin(), core.console().end());
    EXPECT_EQ(Lines(events), std::vector<std::string>{"Inge minne/programmet avbr\x94ts."});
  }
  {
    Core core;
    while (core.act() < 9) core.Step();
    core.SkipToEnding();
    std::vector<ConsoleEvent> console;
    int steps = 0;
    while (core.state() != RunState::kEnded) {
      EXPECT_FALSE(core.Step().frame);
      console.insert(console.end(), core.console().begin(), core.console().end());
      ++steps;
    }
    EXPECT_EQ(core.ending(), Ending::kNormal);
    EXPECT_EQ(Lines(console).size(), 15u);
    EXPECT_GE(steps, 35);  // the closing text's 500 ms
  }
}

// Settings the show cannot be played at are refused, rates at the ends of
// the range are played; the tick's length follows the rate.
TEST(CoreHeaderTest, SettingsOutsideTheRangeAreRefused) {
  for (const uint32_t fps : {0u, 1001u, 100'000u}) {
    EXPECT_THROW(Core({.fps = fps}), std::invalid_argument) << fps;
  }
  for (const auto& [fps, period] : {std::pair{1u, 1'000'000u}, {60u, 16667u}, {1000u, 1000u}}) {
    Core core({.fps = fps});
    EXPECT_EQ(core.tickPeriodUs(), period);
    EXPECT_EQ(core.Step().timeUs, period);
  }
}

// A range of acts ends after its last act's last time: acts 3 to 5 play six
// times in a row.
TEST(CoreHeaderTest, ARangeEndsAfterItsLastActsLastTime) {
  const struct {
    ActRange range;
    int act;
    bool holds;
    bool past;
  } cases[] = {
      {{9, 13}, 8, false, false}, {{9, 13}, 13, true, false}, {{9, 13}, 14, false, true},
      {{3, 4}, 5, false, false},  {{3, 4}, 6, false, true},   {{1, 22}, 22, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.range.Holds(c.act), c.holds)
        << c.range.first << "-" << c.range.last << " " << c.act;
    EXPECT_EQ(c.range.Past(c.act), c.past) << c.range.first << "-" << c.range.last << " " << c.act;
  }
}

}  // namespace
}  // namespace nordax::testing
