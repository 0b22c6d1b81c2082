// The row- and run-wise displacement passes against the plain pixel loops.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "control/acquire.h"
#include "credits/displacement.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "support/fields.h"
#include "support/reference_passes.h"
#include "support/test_settings.h"

namespace nordax {
namespace {

using testing::FirstDifference;

// Two stages with the same screens: one for the fast pass, one for the plain.
struct Pair {
  std::unique_ptr<Stage> fast = std::make_unique<Stage>(testing::TestSettings());
  std::unique_ptr<Stage> plain = std::make_unique<Stage>(testing::TestSettings());

  Pair() {
    for (Stage* s : {fast.get(), plain.get()}) {
      (void)AcquireShiftScreen(*s);
      (void)AcquirePanelScreen(*s);
    }
  }
  void Load(const Screen& back, const Screen& panel, const Screen& shift) {
    for (Stage* s : {fast.get(), plain.get()}) {
      s->backScreen = back;
      PanelScreen(*s) = panel;
      ShiftScreen(*s) = shift;
    }
  }
  void ExpectSame(const std::string& what) {
    ASSERT_EQ(FirstDifference(fast->backScreen, plain->backScreen), -1) << "back, " << what;
    ASSERT_EQ(FirstDifference(PanelScreen(*fast), PanelScreen(*plain)), -1) << "panel, " << what;
    ASSERT_EQ(FirstDifference(ShiftScreen(*fast), ShiftScreen(*plain)), -1) << "shift, " << what;
  }
};

// The angles: both ends of the 16-bit range, the places where a frame's
// running angle wraps past 65535, and random ones.
std::vector<uint16_t> Angles(uint32_t seed) {
  std::vector<uint16_t> angles = {0, 1, 65535, 65535 - 199, 65535 - 519, 32768};
  std::mt19937 gen(seed);
  for (int i = 0; i < 6; ++i) angles.push_back(static_cast<uint16_t>(gen()));
  return angles;
}

TEST(DisplacementExactTest, WarpMatchesThePlainLoops) {
  Pair pair;
  const auto fields = testing::TestFields(7);
  // The amplitudes the show passes (1 to 50), none, and larger ones; one
  // pair of stages throughout, so that remembered shifts are reused across
  // angles and amplitudes as in the show.
  std::vector<int> amplitudes;
  for (int a = 0; a <= 50; ++a) amplitudes.push_back(a);
  for (int a : {57, 100, 199, 254, 255}) amplitudes.push_back(a);
  int n = 0;
  for (int amplitude : amplitudes) {
    for (uint16_t angle : Angles(static_cast<uint32_t>(amplitude))) {
      const auto& panel = fields[n++ % 3].pixels;
      pair.Load(fields[3].pixels, panel, fields[4].pixels);
      for (int step : {1, 2, 255}) {
        if (step != 1 && amplitude % 10 != 0) continue;  // other steps more sparsely
        const auto s = static_cast<uint8_t>(step);
        WarpPanel(*pair.fast, s, static_cast<uint8_t>(amplitude), angle);
        reference::WarpPanel(*pair.plain, s, static_cast<uint8_t>(amplitude), angle);
        pair.ExpectSame("amplitude " + std::to_string(amplitude) + ", angle " +
                        std::to_string(angle) + ", step " + std::to_string(step));
      }
    }
  }
}

TEST(DisplacementExactTest, RippleMatchesThePlainLoopsFrameAfterFrame) {
  Pair pair;
  const auto fields = testing::TestFields(11);
  for (int amplitude : {5, 0, 1, 2, 50, 197, 198, 199, 255}) {
    pair.Load(fields[static_cast<size_t>(amplitude) % 3].pixels, fields[1].pixels,
              fields[2].pixels);
    // As the show runs it: each frame displaces the last frame's result,
    // the angle moving on by 4 and wrapping past 65535.
    uint16_t angle = static_cast<uint16_t>(65535 - 8 * amplitude);
    for (int frame = 0; frame < 12; ++frame) {
      RippleBackScreen(*pair.fast, 1, static_cast<uint8_t>(amplitude), angle);
      reference::RippleBackScreen(*pair.plain, 1, static_cast<uint8_t>(amplitude), angle);
      pair.ExpectSame("amplitude " + std::to_string(amplitude) + ", frame " +
                      std::to_string(frame));
      angle = static_cast<uint16_t>(angle + 4);
    }
    for (uint16_t a : Angles(static_cast<uint32_t>(amplitude))) {
      RippleBackScreen(*pair.fast, 3, static_cast<uint8_t>(amplitude), a);
      reference::RippleBackScreen(*pair.plain, 3, static_cast<uint8_t>(amplitude), a);
      pair.ExpectSame("amplitude " + std::to_string(amplitude) + ", step 3, angle " +
                      std::to_string(a));
    }
  }
}

// The shifts of a call are the last call's moved down when only the angle
// has moved on: by any amount, at either amplitude kind (blended columns and
// turned tiles), and after a call at another step or amplitude.
TEST(DisplacementExactTest, ShiftsFollowTheAngleWhateverItMovesBy) {
  Pair pair;
  const auto fields = testing::TestFields(13);
  pair.Load(fields[0].pixels, fields[1].pixels, fields[2].pixels);
  const struct {
    int move;
    int step;
    int amplitude;
  } calls[] = {{0, 1, 5},   {4, 1, 5},  {0, 1, 5}, {1, 1, 5},     {199, 1, 5}, {200, 1, 5},
               {201, 1, 5}, {-4, 1, 5}, {4, 3, 5}, {4, 1, 5},     {4, 1, 50},  {4, 1, 50},
               {64, 1, 50}, {4, 1, 49}, {4, 1, 5}, {65000, 1, 5}, {4, 1, 5},   {100, 1, 0}};
  uint16_t angle = 65500;
  for (const auto& c : calls) {
    angle = static_cast<uint16_t>(angle + c.move);
    const auto step = static_cast<uint8_t>(c.step);
    const auto amplitude = static_cast<uint8_t>(c.amplitude);
    WarpPanel(*pair.fast, step, amplitude, angle);
    reference::WarpPanel(*pair.plain, step, amplitude, angle);
    pair.ExpectSame("warp, angle " + std::to_string(angle));
    RippleBackScreen(*pair.fast, step, amplitude, angle);
    reference::RippleBackScreen(*pair.plain, step, amplitude, angle);
    pair.ExpectSame("ripple, angle " + std::to_string(angle));
  }
}

}  // namespace
}  // namespace nordax
