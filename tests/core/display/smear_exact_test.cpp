// The row-at-a-time smear against the plain pixel-by-pixel loop.
#include <gtest/gtest.h>

#include <memory>

#include "credits/panel_blur.h"
#include "display/smear.h"
#include "support/fields.h"
#include "support/reference_passes.h"
#include "support/vector_targets.h"

namespace nordax {
namespace {

using testing::FirstDifference;
using testing::TestFields;

TEST(SmearExactTest, MatchesThePlainLoop) {
  auto fast = std::make_unique<Screen>();
  auto plain = std::make_unique<Screen>();
  testing::ForEachVectorTarget([&] {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      for (const auto& field : TestFields(seed)) {
        *fast = field.pixels;
        *plain = field.pixels;
        // Repeated passes, as the ripple makes them, reach the smooth fields
        // where the chain of left neighbours runs long on one value.
        for (int pass = 0; pass < 4; ++pass) {
          SmearScreen(*fast);
          reference::Smear(*plain);
          ASSERT_EQ(FirstDifference(*fast, *plain), -1)
              << field.name << ", seed " << seed << ", pass " << pass;
        }
      }
    }
  });
}

// Where the pass barely changes the image any more (repeated passes reach
// a field the pass keeps), and the same field moved sideways as the ripple
// moves it: the estimates are then right at once.
TEST(SmearExactTest, MatchesThePlainLoopOnSettledFields) {
  auto settled = std::make_unique<Screen>(TestFields(21)[0].pixels);
  for (int pass = 0; pass < 300; ++pass) reference::Smear(*settled);
  auto fast = std::make_unique<Screen>();
  auto plain = std::make_unique<Screen>();
  testing::ForEachVectorTarget([&] {
    for (int move : {0, 1, 2, 319}) {
      for (int i = 0; i < kScreenBytes; ++i) (*fast)[i] = (*settled)[(i + move) % kScreenBytes];
      *plain = *fast;
      for (int pass = 0; pass < 3; ++pass) {
        SmearScreen(*fast);
        reference::Smear(*plain);
        ASSERT_EQ(FirstDifference(*fast, *plain), -1) << "moved " << move << ", pass " << pass;
      }
    }
  });
}

TEST(SmearExactTest, PanelInteriorIsTheSamePass) {
  auto fast = std::make_unique<Screen>(testing::TestFields(99)[1].pixels);
  auto plain = std::make_unique<Screen>(*fast);
  BlurPanelInterior(*fast);
  reference::Smear(*plain);
  EXPECT_EQ(FirstDifference(*fast, *plain), -1);
}

}  // namespace
}  // namespace nordax
