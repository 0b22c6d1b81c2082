// The player every host stands on: running ahead unseen to the acts to be
// seen or the frame to hold, the ending after the last act seen, a state
// loaded and shown, and what of the monitor changed.
#include "host/player/player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/program.h"

namespace nordax::testing {
namespace {

// The golden file's first frame of an act.
uint64_t FirstFrameOf(const std::vector<std::string>& golden, int act) {
  for (size_t frame = 0; frame < golden.size(); ++frame) {
    if (std::stoi(golden[frame].substr(golden[frame].find(' ') + 1)) == act) return frame;
  }
  return golden.size();
}

std::string LineOf(const Picture& picture, uint64_t frame, int act) {
  return ChecksumLine({.frame = true, .number = frame, .act = act}, picture);
}

// What a view of the console was told.
struct Told : ConsoleView {
  void Apply(std::span<const ConsoleEvent> events) override {
    for (const ConsoleEvent& e : events) {
      lines.push_back(e.kind == ConsoleEvent::Kind::kModeSet ? (e.graphics ? "graphics" : "text")
                                                             : e.text);
    }
  }
  std::vector<std::string> lines;
};

// Run ahead, unseen, to the first frame to be seen or the frame to hold;
// the picture then taken is the golden file's frame. A frame that cannot
// be held says why.
TEST(PlayerTest, RunsAheadToWhereTheShowIsSeenOrHeld) {
  const std::vector<std::string> golden = GoldenChecksums();
  const uint64_t fire = FirstFrameOf(golden, 9);
  const uint64_t last = golden.size() - 1;
  const struct {
    const char* what;
    PlaySettings settings;
    std::optional<uint64_t> frame;  // where it stops, or none
    bool held;
    const char* problem;
  } cases[] = {
      {"acts 9 on", {.seen = ActRange{9, kActCount}}, fire, false, ""},
      {"frame 500 held", {.holdFrame = 500}, 500, true, ""},
      {"the last frame held", {.holdFrame = last}, last, true, ""},
      {"a frame past the end",
       {.holdFrame = last + 1},
       std::nullopt,
       false,
       "the show has frames 0 to 9410, so none is frame 9411"},
      {"a frame before the acts seen",
       {.seen = ActRange{9, kActCount}, .holdFrame = 100},
       100,
       false,
       "frame 100 is in act 1, before the acts to be seen"},
      {"a frame after the acts seen",
       {.seen = ActRange{1, 2}, .holdFrame = fire},
       fire,
       false,
       "after the acts to be seen"},
  };
  for (const auto& c : cases) {
    Player player(c.settings);
    EXPECT_TRUE(player.runningAhead()) << c.what;
    int asked = 0;
    EXPECT_FALSE(player.RunAhead([&] { return ++asked <= 10; })) << c.what << ": in ten steps";
    EXPECT_TRUE(player.RunAhead([] { return true; })) << c.what;
    EXPECT_FALSE(player.runningAhead()) << c.what;
    EXPECT_EQ(player.held(), c.held) << c.what;
    EXPECT_NE(player.holdProblem().find(c.problem), std::string::npos)
        << c.what << ": " << player.holdProblem();
    EXPECT_EQ(player.holdProblem().empty(), std::string(c.problem).empty()) << c.what;
    if (!c.frame) {
      EXPECT_EQ(player.core().state(), RunState::kEnded) << c.what;
      continue;
    }
    ASSERT_EQ(player.core().frames(), *c.frame + 1) << c.what;
    const std::optional<Picture> picture = player.TakeChangedPicture();
    ASSERT_TRUE(picture) << c.what;
    EXPECT_EQ(LineOf(*picture, *c.frame, player.core().act()), golden[*c.frame]) << c.what;
  }
}

// After the last act to be seen the show goes to its ending: no picture of
// a later act is taken, and the closing text follows.
TEST(PlayerTest, PastTheLastActSeenTheShowPlaysItsEnding) {
  for (const ActRange seen : {ActRange{1, 2}, ActRange{3, 3}, ActRange{12, 12}}) {
    Player player({.seen = seen});
    Told told;
    player.AddConsole(told);
    ASSERT_TRUE(player.RunAhead([] { return true; }));
    int latest = 0;
    while (player.core().state() != RunState::kEnded) {
      player.Step();
      if (player.TakeChangedPicture()) latest = player.core().act();
    }
    EXPECT_FALSE(seen.Past(latest))
        << "acts " << seen.first << "-" << seen.last << ": act " << latest << " was shown";
    EXPECT_EQ(player.core().ending(), Ending::kNormal);
    ASSERT_GE(told.lines.size(), 16u);
    EXPECT_EQ(told.lines[told.lines.size() - 16], "text");
  }
}

// A state loaded is shown at once: every view is told the console as it
// is, the monitor counts as changed whatever its counts, and nothing is
// left to run ahead to.
TEST(PlayerTest, ALoadedStateIsShownWhereItIs) {
  Player source({});
  while (source.core().frames() < 1200) source.Step();
  const std::vector<uint8_t> pictured = source.core().SaveState();
  source.Step({.keys = "q"});
  for (int i = 0; i < 100 && source.core().state() != RunState::kReadingLine; ++i) source.Step();
  ASSERT_EQ(source.core().state(), RunState::kReadingLine);
  const std::vector<uint8_t> reading = source.core().SaveState();

  Player player({.holdFrame = 9000});
  Told told;
  player.AddConsole(told);
  ASSERT_EQ(player.LoadState(pictured), "");
  EXPECT_FALSE(player.runningAhead());
  EXPECT_EQ(told.lines, std::vector<std::string>{"graphics"});
  ASSERT_TRUE(player.TakeMonitorChange().picture);
  ASSERT_EQ(player.LoadState(pictured), "");
  EXPECT_TRUE(player.TakeMonitorChange().picture) << "the same counts, loaded again";

  told.lines.clear();
  ASSERT_EQ(player.LoadState(reading), "");
  EXPECT_EQ(told.lines,
            (std::vector<std::string>{"text", "Inge minne/programmet avbr\x94ts.", "q"}));
  EXPECT_TRUE(player.TakeMonitorChange().text);
  EXPECT_EQ(player.LoadState({}), "not a state of the show: it is empty");
  EXPECT_EQ(player.core().state(), RunState::kReadingLine) << "a refused state changes nothing";
}

// The monitor: in text mode the text screen when its views were told
// something, in graphics mode the picture when it changed; drawing one
// draws over the other, so each counts as changed when its mode is back,
// and a new window takes both anew.
TEST(PlayerTest, WhatOfTheMonitorChangedIsTakenOnce) {
  Player player({});
  struct Taken {
    int pictures = 0;
    int texts = 0;
  } taken;
  auto take = [&] {
    const Player::MonitorChange change = player.TakeMonitorChange();
    EXPECT_TRUE(!change.picture || player.core().graphics());
    EXPECT_TRUE(!change.text || !player.core().graphics());
    taken.pictures += change.picture ? 1 : 0;
    taken.texts += change.text ? 1 : 0;
    return change;
  };
  player.Step();  // the caption
  take();
  take();
  EXPECT_EQ(taken.texts, 1) << "the caption, once";
  player.ShowMonitorAgain();
  take();
  EXPECT_EQ(taken.texts, 2) << "a new window";
  while (!player.core().graphics()) {
    player.Step();
    take();
  }
  const int texts = taken.texts;
  EXPECT_GT(texts, 2) << "the caption's fade changes the text's colour";
  EXPECT_EQ(taken.pictures, 1) << "the first picture";
  take();
  EXPECT_EQ(taken.pictures, 1) << "the same picture";
  // A picture is taken exactly when a step changed the pixels or the palette.
  int changed = 0;
  for (int i = 0; i < 200; ++i) {
    const Picture before = player.core().picture();
    player.Step();
    const Picture after = player.core().picture();
    const bool moved = before.pixelsVersion != after.pixelsVersion ||
                       before.paletteVersion != after.paletteVersion;
    EXPECT_EQ(take().picture.has_value(), moved) << "step " << i;
    changed += moved ? 1 : 0;
  }
  EXPECT_GT(changed, 10);
  EXPECT_LT(changed, 200) << "the fade's waits change nothing";
  EXPECT_EQ(taken.texts, texts);
  player.ShowMonitorAgain();
  EXPECT_TRUE(take().picture) << "a new window";
  player.ShowMonitorAgain();
  player.Step({.keys = "q"});  // the abort: text mode
  for (int i = 0; i < 100 && player.core().graphics(); ++i) player.Step();
  EXPECT_TRUE(take().text);
  EXPECT_FALSE(take().text);
}

}  // namespace
}  // namespace nordax::testing
