#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/acts.h"
#include "control/abort.h"
#include "show/show.h"
#include "support/scripted_host.h"

namespace nordax {
namespace {

const std::string kCaption = "This is u:nordax?";

std::vector<int> ExpectedActs() {
  std::vector<int> acts = {1, 2};
  for (int word = 0; word < 6; ++word) acts.insert(acts.end(), {3, 4, 5});
  for (int act = 6; act <= 22; ++act) acts.push_back(act);
  return acts;
}

TEST(DriverTest, PlaysTheActsInOrderAndEndsWithTheClosingText) {
  ScriptedHost host;
  EXPECT_EQ(RunShow(host), 0);
  EXPECT_EQ(host.acts, ExpectedActs());
  ASSERT_EQ(host.lines.size(), 16u);
  EXPECT_EQ(host.lines.front(), kCaption);
  EXPECT_EQ(host.lines[1],
            "----------u:nordax-/-\xEF"
            "drombak`--------------");
  EXPECT_EQ(host.lines[1].size(), 44u);
  EXPECT_EQ(host.lines.back(), std::string(44, '-'));
  // Text mode, graphics, and text again for the end; nothing held at the end.
  EXPECT_EQ(host.events.front(), "mode 19");
  EXPECT_EQ(host.events.back(), "mode 3");
  EXPECT_EQ(host.heap_free, 1 << 30);
}

TEST(DriverTest, AKeyDuringTheCaptionIsSeenThirtyMillisecondsIntoTheFade) {
  ScriptedHost host;
  host.key_at_test = 1;
  host.keys = {'\r'};
  EXPECT_EQ(RunShow(host), 0);
  EXPECT_EQ(host.lines, (std::vector<std::string>{kCaption, std::string(kAbortMessage)}));
  EXPECT_EQ(host.delays_ms, 500u + 30u);
  EXPECT_EQ(host.palette_writes, 1u);  // register 7 once, then the abort
  EXPECT_TRUE(host.acts.empty());
}

TEST(DriverTest, TheCaptionFadeWritesRegisterSevenFortyThreeTimes) {
  ScriptedHost host;
  uint64_t writes_before_graphics = 0;
  host.on_act = [&](ScriptedHost& h, int act) {
    if (act == kActFadeIn) writes_before_graphics = h.palette_writes;
  };
  RunShow(host);
  EXPECT_EQ(writes_before_graphics, 43u);
}

// A key pressed in an act without key tests is acted on by the next act's
// first test; in the bouncing line, the test comes before the copy.
TEST(DriverTest, WhereAKeyIsSeen) {
  const struct {
    int pressed_in;
    int seen_in;
    bool copied_before_abort;
  } cases[] = {
      {kActClosingFlare, kActRingLoop, true},
      {kActStillPanel, kActRipple, true},
      {kActBouncingLine, kActBouncingLine, false},
      {kActWhiteOut, kActWhiteOut, false},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.keys = {'q', '\n'};
    uint64_t copies_when_seen_act_began = 0;
    host.on_act = [&](ScriptedHost& h, int act) {
      if (act == c.pressed_in) h.key_at_test = h.key_tests + 1;
      if (act == c.seen_in) copies_when_seen_act_began = h.copies;
    };
    EXPECT_EQ(RunShow(host), 0);
    EXPECT_EQ(host.acts.back(), c.seen_in) << c.pressed_in;
    EXPECT_EQ(host.lines.back(), std::string(kAbortMessage));
    EXPECT_EQ(host.copies > copies_when_seen_act_began, c.copied_before_abort) << c.pressed_in;
    EXPECT_FALSE(host.read_line_waited);
  }
}

TEST(DriverTest, AFailedFreeMemoryTestEndsWith203AfterTheMessage) {
  ScriptedHost host;
  host.heap_free = 1536 * 2;  // the fade tables fit, the spark table does not
  EXPECT_EQ(RunShow(host), kExitNoMemory);
  EXPECT_EQ(host.acts.back(), kActFire);
  EXPECT_EQ(host.lines.back(), std::string(kAbortMessage));
}

}  // namespace
}  // namespace nordax
