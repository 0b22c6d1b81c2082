// The row-at-a-time filters against the plain column-by-column loops.
#include <gtest/gtest.h>

#include <memory>

#include "fire/fire_field.h"
#include "kernels/average_row.h"
#include "kernels/row_kernels.h"
#include "support/fields.h"
#include "support/reference_passes.h"
#include "support/vector_targets.h"

namespace nordax {
namespace {

using testing::FirstDifference;
using testing::TestFields;

TEST(FireFieldExactTest, QuarterSumIsTheFlooredQuarterOfTheSum) {
  // Every a, b and c, with d over a spread of values including both ends.
  for (int d : {0, 1, 2, 3, 127, 128, 254, 255}) {
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        for (int c = 0; c < 256; ++c) {
          ASSERT_EQ(QuarterSum(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)),
                    (a + b + c + d) >> 2)
              << a << " " << b << " " << c << " " << d;
        }
      }
    }
  }
}

TEST(FireFieldExactTest, FiltersMatchThePlainLoops) {
  const struct {
    const char* name;
    void (*fast)(Screen&);
    void (*plain)(Screen&);
  } filters[] = {
      {"FireRise", FireRise, reference::FireRise},
      {"FireCool", FireCool, reference::FireCool},
      {"FireFall 5", [](Screen& s) { FireFall(s, 5); },
       [](Screen& s) { reference::FireFall(s, 5); }},
      {"FireFall 0", [](Screen& s) { FireFall(s, 0); },
       [](Screen& s) { reference::FireFall(s, 0); }},
      {"FireFall 1", [](Screen& s) { FireFall(s, 1); },
       [](Screen& s) { reference::FireFall(s, 1); }},
      {"FireFall 198", [](Screen& s) { FireFall(s, 198); },
       [](Screen& s) { reference::FireFall(s, 198); }},
      {"FireFall 255", [](Screen& s) { FireFall(s, 255); },
       [](Screen& s) { reference::FireFall(s, 255); }},
      // The byte-at-a-time rows that a build without Highway filters with.
      {"plain rows, rise", [](Screen& s) { AverageRowsPlain(s.data(), 198, 1, +1, false); },
       reference::FireRise},
      {"plain rows, cool", [](Screen& s) { AverageRowsPlain(s.data(), 198, 1, +1, true); },
       reference::FireCool},
  };
  auto fast = std::make_unique<Screen>();
  auto plain = std::make_unique<Screen>();
  testing::ForEachVectorTarget([&] {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      for (const auto& field : TestFields(seed)) {
        for (const auto& f : filters) {
          *fast = field.pixels;
          *plain = field.pixels;
          // Several passes in a row, as the acts run them, so that the
          // fields' own structure (rising heat) comes into play too.
          for (int pass = 0; pass < 3; ++pass) {
            f.fast(*fast);
            f.plain(*plain);
            ASSERT_EQ(FirstDifference(*fast, *plain), -1)
                << f.name << " on " << field.name << ", seed " << seed << ", pass " << pass;
          }
        }
      }
    }
  });
}

}  // namespace
}  // namespace nordax
