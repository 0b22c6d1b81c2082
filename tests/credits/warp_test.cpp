#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "credits/warp.h"
#include "host/scripted_host.h"
#include "show/acts.h"
#include "show/show.h"
#include "show/work_buffers.h"

namespace nordax {
namespace {

// The state the credits panel leaves behind: both screens held, a panel.
void PanelLeftByCredits(Show& show) {
  SetVideoMode(show, kGraphicsMode);
  AcquireShiftScreen(show);
  AcquirePanelScreen(show);
  Screen& panel = PanelScreen(show);
  for (int i = 0; i < kScreenBytes; ++i) panel[i] = static_cast<uint8_t>(i % 251);
  ShiftScreen(show).fill(0);
}

TEST(PanelWarpActTest, FiftyFramesInAndOutAndThePhaseRuns) {
  ScriptedHost host;
  Show show(host);
  PanelLeftByCredits(show);
  const Screen panel = PanelScreen(show);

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
    s.phase = show.warpPhase;
  };
  PanelWarpAct(show);

  EXPECT_EQ(seen[kActWarpIn].tests, 50);
  EXPECT_EQ(seen[kActWarpIn].copies, 50u);
  EXPECT_EQ(seen[kActWarpIn].phase, Extended{200});
  const int hold = seen[kActWarpHold].tests;
  EXPECT_GE(hold, 700);  // 10 seconds at one frame per tick
  EXPECT_EQ(seen[kActWarpHold].copies, 50u + static_cast<uint64_t>(hold));
  EXPECT_EQ(seen[kActWarpOut].tests, 50);
  EXPECT_EQ(seen[kActWarpOut].copies - seen[kActWarpHold].copies, 50u);
  EXPECT_EQ(Extended{show.warpPhase}, Extended{400} + Extended{4} * hold);
  EXPECT_EQ(PanelScreen(show), panel);
}

// Sees the screen during the still panel's one wait.
class StillPanelHost : public ScriptedHost {
 public:
  Show* show = nullptr;
  Adapter during_wait;
  void DelayMs(uint16_t ms) override {
    if (show != nullptr) during_wait = show->adapter;
    ScriptedHost::DelayMs(ms);
  }
};

TEST(RippleActTest, StillPanelOverTheLastWarpFrameThenFadesToBlack) {
  StillPanelHost host;
  Show show(host);
  PanelLeftByCredits(show);
  std::fill(show.adapter.vga.begin(), show.adapter.vga.begin() + kScreenBytes, uint8_t{77});
  for (int i = 1; i < 256; ++i) SetDacEntry(show, static_cast<uint8_t>(i), 63, 31, 5);
  const Screen panel = PanelScreen(show);
  host.show = &show;
  RippleAct(show);

  EXPECT_EQ(host.delays_ms, 5000u);
  const auto& vga = host.during_wait.vga;
  EXPECT_TRUE(std::equal(panel.begin(), panel.begin() + kScreenTopBytes, vga.begin()));
  EXPECT_TRUE(std::all_of(vga.begin() + kScreenTopBytes, vga.begin() + kScreenBytes,
                          [](uint8_t v) { return v == 77; }));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(GetDacEntry(show, static_cast<uint8_t>(i)), (DacEntry{})) << i;
  }
  // Every ripple frame moves the phase on by 4.
  EXPECT_GE(Extended{show.warpPhase}, Extended{4} * 700);
}

}  // namespace
}  // namespace nordax
