#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "machine/acts.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "control/acquire.h"
#include "credits/warp.h"
#include "display/adapter.h"
#include "support/scripted_host.h"

namespace nordax {
namespace {

// The state the credits panel leaves behind: both screens held, a panel.
void PanelLeftByCredits(Stage& stage) {
  SetVideoMode(stage, kGraphicsMode);
  AcquireShiftScreen(stage);
  AcquirePanelScreen(stage);
  Screen& panel = PanelScreen(stage);
  for (int i = 0; i < kScreenBytes; ++i) panel[i] = static_cast<uint8_t>(i % 251);
  ShiftScreen(stage).fill(0);
}

TEST(PanelWarpActTest, FiftyFramesInAndOutAndThePhaseRuns) {
  ScriptedHost host;
  Stage stage(host);
  Real phase;
  PanelLeftByCredits(stage);
  const Screen panel = PanelScreen(stage);

  // Per act: key tests seen, and the copies and the phase at the last of them.
  struct Seen {
    int tests = 0;
    uint64_t copies = 0;
    Extended phase = 0;
  };
  std::map<int, Seen> seen;
  host.on_key_test = [&](ScriptedHost& h) {
    Seen& s = seen[h.acts.back()];
    ++s.tests;
    s.copies = h.copies;
    s.phase = phase;
  };
  PanelWarpAct(stage, phase);

  EXPECT_EQ(seen[kActWarpIn].tests, 50);
  EXPECT_EQ(seen[kActWarpIn].copies, 50u);
  EXPECT_EQ(seen[kActWarpIn].phase, Extended{200});
  const int hold = seen[kActWarpHold].tests;
  EXPECT_GE(hold, 700);  // 10 seconds at one frame per tick
  EXPECT_EQ(seen[kActWarpHold].copies, 50u + static_cast<uint64_t>(hold));
  EXPECT_EQ(seen[kActWarpOut].tests, 50);
  EXPECT_EQ(seen[kActWarpOut].copies - seen[kActWarpHold].copies, 50u);
  EXPECT_EQ(Extended{phase}, Extended{400} + Extended{4} * hold);
  EXPECT_EQ(PanelScreen(stage), panel);
}

// Sees the screen during the still panel's one wait.
class StillPanelHost : public ScriptedHost {
 public:
  Stage* stage = nullptr;
  Adapter during_wait;
  void DelayMs(uint16_t ms) override {
    if (stage != nullptr) during_wait = stage->adapter;
    ScriptedHost::DelayMs(ms);
  }
};

TEST(RippleActTest, StillPanelOverTheLastWarpFrameThenFadesToBlack) {
  StillPanelHost host;
  Stage stage(host);
  Real phase;
  PanelLeftByCredits(stage);
  std::fill(stage.adapter.vga.begin(), stage.adapter.vga.begin() + kScreenBytes, uint8_t{77});
  for (int i = 1; i < 256; ++i) SetDacEntry(stage, static_cast<uint8_t>(i), 63, 31, 5);
  const Screen panel = PanelScreen(stage);
  host.stage = &stage;
  RippleAct(stage, phase);

  EXPECT_EQ(host.delays_ms, 5000u);
  const auto& vga = host.during_wait.vga;
  EXPECT_TRUE(std::equal(panel.begin(), panel.begin() + kScreenTopBytes, vga.begin()));
  EXPECT_TRUE(std::all_of(vga.begin() + kScreenTopBytes, vga.begin() + kScreenBytes,
                          [](uint8_t v) { return v == 77; }));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(GetDacEntry(stage, static_cast<uint8_t>(i)), (DacEntry{})) << i;
  }
  // Every ripple frame moves the phase on by 4.
  EXPECT_GE(Extended{phase}, Extended{4} * 700);
}

}  // namespace
}  // namespace nordax
