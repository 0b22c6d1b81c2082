#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "machine/acts.h"
#include "machine/stage.h"
#include "control/acquire.h"
#include "display/adapter.h"
#include "palette/opening.h"
#include "support/scripted_host.h"

namespace nordax {
namespace {

using Palette = std::array<DacEntry, 256>;

// Splits what the opening asks of the host by act: key tests, waits, and the
// palette when each act begins and at each wait.
class OpeningHost : public ScriptedHost {
 public:
  struct ActRun {
    int act;
    Palette atBegin;
    int keyTests = 0;
    std::vector<uint16_t> delays;
    std::vector<Palette> atDelays;
  };

  void ActBegins(int act) override {
    ScriptedHost::ActBegins(act);
    runs.push_back({act, adapter().dac, 0, {}, {}});
  }
  bool KeyWaiting() override {
    ++runs.back().keyTests;
    return ScriptedHost::KeyWaiting();
  }
  void DelayMs(uint16_t ms) override {
    runs.back().delays.push_back(ms);
    runs.back().atDelays.push_back(adapter().dac);
    ScriptedHost::DelayMs(ms);
  }

  std::vector<ActRun> runs;
};

// The places registers 2 to 254 moved up between two palettes, or -1 when no
// single turn of the ring explains the change.
int RingTurn(const Palette& before, const Palette& after) {
  int found = -1;
  for (int n = 0; n < 253; ++n) {
    bool match = true;
    for (int j = 2; j <= 254 && match; ++j) {
      const int from = 2 + (j - 2 - n + 253) % 253;
      match = after[static_cast<size_t>(j)] == before[static_cast<size_t>(from)];
    }
    if (match) {
      if (found != -1) return -1;
      found = n;
    }
  }
  return found;
}

class OpeningTest : public ::testing::Test {
 protected:
  OpeningTest() {
    SetVideoMode(stage, kGraphicsMode);
    PlayOpening(stage, opening);
  }
  std::vector<OpeningHost::ActRun> Runs(int act) const {
    std::vector<OpeningHost::ActRun> out;
    for (const auto& r : host.runs) {
      if (r.act == act) out.push_back(r);
    }
    return out;
  }

  OpeningHost host;
  Stage stage{host};
  OpeningState opening;
};

TEST_F(OpeningTest, ActsRunInOrderWithTheirPassCounts) {
  std::vector<int> order = {kActFadeIn, kActFlow};
  for (int k = 0; k < 6; ++k) order.insert(order.end(), {kActBrighten, kActStand, kActRest});
  order.insert(order.end(), {kActSpeedUp, kActFastFlow, kActWhiteOut});
  EXPECT_EQ(host.acts, order);

  const auto fadeIn = Runs(kActFadeIn).at(0);
  EXPECT_EQ(fadeIn.keyTests, 32);
  ASSERT_EQ(fadeIn.delays.size(), 33u);
  EXPECT_EQ(fadeIn.delays[0], 1000);
  for (size_t i = 1; i < fadeIn.delays.size(); ++i) EXPECT_EQ(fadeIn.delays[i], 90);

  for (const auto& word : Runs(kActBrighten)) {
    EXPECT_EQ(word.keyTests, 126);
    EXPECT_EQ(word.atBegin[255], (DacEntry{0, 0, 0}));
  }
  for (const auto& stand : Runs(kActStand)) EXPECT_EQ(stand.atBegin[255], (DacEntry{63, 63, 63}));

  EXPECT_EQ(Runs(kActSpeedUp).at(0).keyTests, 300);
  EXPECT_EQ(Runs(kActWhiteOut).at(0).keyTests, 64);
}

TEST_F(OpeningTest, SpeedUpTurnsFromFiveToThirtyFivePlaces) {
  const auto speedUp = Runs(kActSpeedUp).at(0);
  ASSERT_EQ(speedUp.atDelays.size(), 300u);
  std::vector<int> turns = {RingTurn(speedUp.atBegin, speedUp.atDelays[0])};
  for (size_t i = 1; i < speedUp.atDelays.size(); ++i) {
    turns.push_back(RingTurn(speedUp.atDelays[i - 1], speedUp.atDelays[i]));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(turns[static_cast<size_t>(i)], 5) << i;
  EXPECT_EQ(turns[5], 6);
  for (size_t i = 294; i < 300; ++i) EXPECT_EQ(turns[i], 35) << i;
  EXPECT_EQ(turns[293], 34);
}

TEST_F(OpeningTest, EndsWhiteOverTheBackground) {
  const Adapter& a = host.adapter();
  EXPECT_EQ(a.dac[0], (DacEntry{0, 0, 0}));
  for (int i = 1; i <= 255; ++i) EXPECT_EQ(a.dac[static_cast<size_t>(i)], (DacEntry{63, 63, 63}));
  Screen expected;
  DrawOpeningBackground(expected);
  EXPECT_EQ(stage.backScreen, expected);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), a.vga.begin()));
  EXPECT_EQ(stage.buffers.fadeLevels.allocated, 1);
  EXPECT_EQ(stage.buffers.fadeSteps.allocated, 1);
}

}  // namespace
}  // namespace nordax
