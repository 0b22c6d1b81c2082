#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "control/acquire.h"
#include "credits/warp.h"
#include "display/adapter.h"
#include "machine/acts.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "support/rig.h"

namespace nordax {
namespace {

// The state the credits panel leaves behind: both screens held, a panel.
void PanelLeftByCredits(Stage& stage) {
  SetVideoMode(stage, kGraphicsMode);
  (void)AcquireShiftScreen(stage);
  (void)AcquirePanelScreen(stage);
  Screen& panel = PanelScreen(stage);
  for (int i = 0; i < kScreenBytes; ++i) panel[i] = static_cast<uint8_t>(i % 251);
  ShiftScreen(stage).fill(0);
}

// The last warp frame shows, all grey.
void PanelAfterWarp(Stage& stage) {
  PanelLeftByCredits(stage);
  std::fill(stage.adapter.vga.begin(), stage.adapter.vga.begin() + kScreenBytes, uint8_t{77});
  for (int i = 1; i < 256; ++i) SetDacEntry(stage, static_cast<uint8_t>(i), 63, 31, 5);
}

// Acts 17 to 19, and 20 to 22.
std::span<const ActScript> WarpAlone() {
  return WarpActs().first(3);
}
std::span<const ActScript> RippleAlone() {
  return WarpActs().subspan(3);
}

// Per act: its key tests, and the copies and the phase at its end. A frame's
// step ends at its copy; its key test comes first in the next.
TEST(PanelWarpActTest, FiftyFramesInAndOutAndThePhaseRuns) {
  Rig rig;
  Stage& stage = rig.stage();
  const Real& phase = stage.acts.warp.phase;
  rig.Play(AfterWork(PanelLeftByCredits, WarpAlone()));
  struct Seen {
    int tests = 0;
    uint64_t copies = 0;
    Extended phase = 0;
  };
  std::map<int, Seen> seen;
  Screen panel{};
  while (rig.Step()) {
    if (rig.tick().frame && rig.tick().number == 0) panel = PanelScreen(stage);
    if (rig.tick().frame) seen[rig.tick().act].phase = phase;
  }
  for (size_t i = 0; i < rig.begun.size(); ++i) {
    const Machine::Counts end =
        i + 1 < rig.begun.size() ? rig.begun[i + 1].counts : rig.machine().counts;
    Seen& s = seen[rig.begun[i].act];
    s.tests = static_cast<int>(end.keyTests - rig.begun[i].counts.keyTests);
    s.copies = end.copies;
  }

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

TEST(RippleActTest, StillPanelOverTheLastWarpFrameThenFadesToBlack) {
  Rig rig;
  Stage& stage = rig.stage();
  const Real& phase = stage.acts.warp.phase;
  rig.Play(AfterWork(PanelAfterWarp, RippleAlone()));
  // The still panel's one wait is the first: its step ends in it.
  Adapter duringWait;
  bool waited = false;
  Screen panel{};
  while (rig.Step()) {
    if (rig.machine().counts.delayMs == 0) panel = PanelScreen(stage);
    if (rig.machine().counts.delayMs == 5000 && !waited) {
      duringWait = rig.adapter();
      waited = true;
    }
  }

  EXPECT_EQ(rig.machine().counts.delayMs, 5000u);
  const auto& vga = duringWait.vga;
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
