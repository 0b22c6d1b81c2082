#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/abort.h"
#include "machine/acts.h"
#include "support/rig.h"

namespace nordax {
namespace {

const std::string kCaption = "This is u:nordax?";

std::vector<int> ExpectedActs() {
  std::vector<int> acts = {1, 2};
  for (int word = 0; word < 6; ++word) acts.insert(acts.end(), {3, 4, 5});
  for (int act = 6; act <= 22; ++act) acts.push_back(act);
  return acts;
}

TEST(ShowScriptTest, PlaysTheActsInOrderAndEndsWithTheClosingText) {
  Rig rig;
  EXPECT_EQ(rig.Finish(), 0);
  EXPECT_EQ(rig.acts(), ExpectedActs());
  ASSERT_EQ(rig.lines.size(), 16u);
  EXPECT_EQ(rig.lines.front(), kCaption);
  EXPECT_EQ(rig.lines[1],
            "----------u:nordax-/-\xEF"
            "drombak`--------------");
  EXPECT_EQ(rig.lines[1].size(), 44u);
  EXPECT_EQ(rig.lines.back(), std::string(44, '-'));
  // Graphics, and text again for the end; nothing held at the end.
  EXPECT_EQ(rig.events.front(), "line");
  EXPECT_EQ(rig.events[1], "mode 19");
  EXPECT_EQ(rig.events[2], "mode 3");
  EXPECT_EQ(rig.machine().heapUsed, 0);
}

TEST(ShowScriptTest, AKeyDuringTheCaptionIsSeenThirtyMillisecondsIntoTheFade) {
  Rig rig;
  rig.Step("\r");
  EXPECT_EQ(rig.Finish(), 0);
  EXPECT_EQ(rig.lines, (std::vector<std::string>{kCaption, std::string(kAbortMessage)}));
  EXPECT_EQ(rig.machine().counts.delayMs, 500u + 30u);
  EXPECT_EQ(rig.machine().counts.paletteWrites, 1u);  // register 7 once, then the abort
  EXPECT_TRUE(rig.acts().empty());
  EXPECT_FALSE(rig.readLineWaited);
}

TEST(ShowScriptTest, TheCaptionFadeWritesRegisterSevenFortyThreeTimes) {
  Rig rig;
  rig.Finish();
  ASSERT_FALSE(rig.begun.empty());
  EXPECT_EQ(rig.begun.front().act, kActFadeIn);
  EXPECT_EQ(rig.begun.front().counts.paletteWrites, 43u);
}

// A key pressed in an act without key tests is acted on by the next act's
// first test; in the bouncing line, the test comes before the copy. The key
// comes with the step after the one in which the act began.
TEST(ShowScriptTest, WhereAKeyIsSeen) {
  const struct {
    int pressedIn;
    int seenIn;
    bool copiedBeforeAbort;
  } cases[] = {
      {kActClosingFlare, kActRingLoop, true},
      {kActStillPanel, kActRipple, true},
      {kActBouncingLine, kActBouncingLine, false},
      {kActWhiteOut, kActWhiteOut, false},
  };
  for (const auto& c : cases) {
    Rig rig;
    std::string keys;
    bool pressed = false;
    while (rig.Step(keys)) {
      keys.clear();
      if (!pressed && rig.machine().act == c.pressedIn) {
        keys = "q\n";
        pressed = true;
      }
    }
    EXPECT_EQ(rig.begun.back().act, c.seenIn) << c.pressedIn;
    EXPECT_EQ(rig.lines.back(), std::string(kAbortMessage));
    EXPECT_EQ(rig.machine().counts.copies > rig.begun.back().counts.copies, c.copiedBeforeAbort)
        << c.pressedIn;
    EXPECT_FALSE(rig.readLineWaited);
  }
}

TEST(ShowScriptTest, AFailedFreeMemoryTestEndsWith203AfterTheMessage) {
  Rig rig(Rig::TestSettings(1536 * 2));  // the fade tables fit, the spark table does not
  EXPECT_EQ(rig.Finish(), ExitCodeOf(Ending::kOutOfMemory));
  EXPECT_EQ(rig.acts().back(), kActFire);
  EXPECT_EQ(rig.lines.back(), std::string(kAbortMessage));
}

}  // namespace
}  // namespace nordax
