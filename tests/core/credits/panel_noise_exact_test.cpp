// The noise fill, many draws at once, against one draw after another.
#include <gtest/gtest.h>

#include <memory>

#include "control/acquire.h"
#include "credits/credits_panel.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "numbers/random.h"
#include "support/fields.h"
#include "support/reference_passes.h"
#include "support/test_settings.h"

namespace nordax {
namespace {

// Stepping comes after the check, so at each k the plain generator has taken exactly k steps and k
// = 0 asserts that an empty jump leaves the seed alone.
TEST(PanelNoiseExactTest, AJumpIsThatManySteps) {
  for (uint32_t start : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 123456789u}) {
    RandomGenerator stepped{start};
    for (uint32_t k = 0; k <= 200; ++k) {
      ASSERT_EQ(JumpOf(k).Apply(start), stepped.seed) << start << " jumped " << k;
      stepped.Step();
    }
    // 64000 is one step for each pixel of a 320 x 200 screen, far beyond the range checked step by
    // step above.
    RandomGenerator far{start};
    for (int k = 0; k < 64000; ++k) far.Step();
    EXPECT_EQ(JumpOf(64000).Apply(start), far.seed);
  }
}

TEST(PanelNoiseExactTest, SameDrawsInTheSameOrderAndTheGeneratorEndsAlike) {
  auto stage = std::make_unique<Stage>(testing::TestSettings());
  (void)AcquireShiftScreen(*stage);
  (void)AcquirePanelScreen(*stage);
  // These three begin zeroed and then carry over the last round's result, while the stage's
  // screens are reloaded with test fields for every seed. They can only match if nothing of the
  // old contents shows through.
  auto back = std::make_unique<Screen>();
  auto panel = std::make_unique<Screen>();
  auto shift = std::make_unique<Screen>();
  const auto fields = testing::TestFields(3);
  for (uint32_t start : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 2024u, 870078620u}) {
    stage->backScreen = fields[0].pixels;
    PanelScreen(*stage) = fields[1].pixels;
    ShiftScreen(*stage) = fields[4].pixels;
    stage->random.seed = start;
    FillPanelNoise(*stage);
    RandomGenerator plain{start};
    reference::PanelNoise(*back, *panel, *shift, plain);
    // Equal seeds catch a wrong number of draws even where the pixels happen to agree.
    EXPECT_EQ(stage->random.seed, plain.seed) << start;
    EXPECT_EQ(testing::FirstDifference(PanelScreen(*stage), *panel), -1) << start;
    EXPECT_EQ(testing::FirstDifference(stage->backScreen, *back), -1) << start;
    EXPECT_EQ(testing::FirstDifference(ShiftScreen(*stage), *shift), -1) << start;
  }
}

}  // namespace
}  // namespace nordax
