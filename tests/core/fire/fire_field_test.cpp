/*
 * Runs the in-place fire filters, the base-row setters and the border clears on 320 by 200 screens
 * and checks exact pixel values. Each test starts from a blank, uniform or noisy screen and
 * compares the result with worked numbers or a copy taken beforehand. The filters read pixels they
 * have just written, so the expected values depend on scan order as well as on the averaging.
 */
#include "fire/fire_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

uint8_t& At(Screen& s, int x, int y) {
  return s[y * 320 + x];
}

bool IsEdge(int x, int y) {
  return x == 0 || x == 319 || y == 0 || y == 199;
}

// A field with no two neighbours alike, so a wrong neighbour shows.
std::unique_ptr<Screen> Noise() {
  auto s = std::make_unique<Screen>();
  uint32_t v = 12345;
  for (auto& p : *s) {
    // Unsigned arithmetic wraps modulo 2^32, so every run gets the same field. The top byte is
    // taken because the low bits repeat quickly; the lowest merely alternates.
    v = v * 1103515245u + 12345u;
    p = static_cast<uint8_t>(v >> 24);
  }
  return s;
}

TEST(FireFieldTest, ZeroFieldBecomesOneInTheBodyOnly) {
  for (auto filter : {FireRise, FireCool}) {
    auto s = std::make_unique<Screen>();
    filter(*s);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) ASSERT_EQ(At(*s, x, y), IsEdge(x, y) ? 0 : 1) << x << "," << y;
    }
  }
}

// Heat climbs a whole column in one pass because each pixel reads the new
// value below it; the left neighbour column is new too, except column 0.
TEST(FireFieldTest, RiseFromHotBaseReadsNewValuesBelow) {
  auto s = std::make_unique<Screen>();
  for (int x = 0; x < 320; ++x) At(*s, x, 199) = 255;
  FireRise(*s);
  const struct {
    int x;
    // Row 198 has three hot pixels below it: 765 / 4 = 191. Above that, column 160 counts the new
    // pixels below and below left, 2 * 191 / 4 = 95, while the one below right is still 0. Column
    // 1 has the cold edge on its left, so 191 / 4 = 47. Past the list the values stay at the floor
    // of 1.
    std::vector<int> fromRow198;
  } cases[] = {{160, {191, 95, 47, 23, 11, 5, 2}}, {1, {191, 47, 11, 2}}};
  for (const auto& c : cases) {
    for (int y = 198; y >= 1; --y) {
      const size_t i = static_cast<size_t>(198 - y);
      const int want = i < c.fromRow198.size() ? c.fromRow198[i] : 1;
      ASSERT_EQ(At(*s, c.x, y), want) << "column " << c.x << " row " << y;
    }
  }
}

TEST(FireFieldTest, AllHotFieldRiseKeepsCoolLowersOnceMore) {
  auto s = std::make_unique<Screen>();
  s->fill(255);
  FireRise(*s);
  for (uint8_t p : *s) ASSERT_EQ(p, 255);
  FireCool(*s);
  for (int x = 1; x <= 318; ++x) {
    // Row 198 rests on the unchanged base: 1020 / 4 - 1 = 254. Away from the sides, row 197
    // averages two cooled pixels and two at 255: 1018 / 4 = 254, less 1 is 253. Higher rows settle
    // there, as 1016 / 4 is also 254.
    EXPECT_EQ(At(*s, x, 198), 254);
    for (int y = 1; y <= 197; ++y) ASSERT_EQ(At(*s, x, y), 253) << x << "," << y;
  }
}

TEST(FireFieldTest, FallSinksTheTopRowThroughItsRowsOnly) {
  auto s = std::make_unique<Screen>();
  for (int x = 0; x < 320; ++x) At(*s, x, 0) = 255;
  const Screen before = *s;
  FireFall(*s, 0);
  EXPECT_EQ(*s, before);

  FireFall(*s, 5);
  const int column160[] = {191, 95, 47, 23, 11};
  const int column1[] = {191, 47, 11, 2, 1};
  for (int y = 1; y <= 5; ++y) {
    EXPECT_EQ(At(*s, 160, y), column160[y - 1]) << y;
    EXPECT_EQ(At(*s, 1, y), column1[y - 1]) << y;
  }
  // The last value of column 1 shows the floor: 2 / 4 is 0, but 1 is stored. A body pixel still at
  // 0 was therefore not visited.
  for (int o = 6 * 320; o < 64000; ++o) ASSERT_EQ((*s)[o], 0) << o;
}

// Rows beyond 199 would lie outside the screen: a larger count stops there.
TEST(FireFieldTest, FallPastTheLastRowStopsAtRow199) {
  auto a = Noise();
  auto b = std::make_unique<Screen>(*a);
  FireFall(*a, 199);
  FireFall(*b, 255);
  EXPECT_EQ(*a, *b);
}

TEST(FireFieldTest, NoFilterWritesTheEdges) {
  const std::function<void(Screen&)> filters[] = {
      FireRise, FireCool, [](Screen& s) { FireFall(s, 5); }, [](Screen& s) { FireFall(s, 198); }};
  for (const auto& filter : filters) {
    auto s = Noise();
    const auto before = std::make_unique<Screen>(*s);
    filter(*s);
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (IsEdge(x, y)) {
          ASSERT_EQ(At(*s, x, y), At(*before, x, y)) << x << "," << y;
        } else {
          changed += At(*s, x, y) != At(*before, x, y);
        }
      }
    }
    EXPECT_GT(changed, 0);
  }
}

TEST(FireFieldTest, SetFireBaseKeepsTheLowByteThenCools) {
  auto s = std::make_unique<Screen>();
  SetFireBase(*s, static_cast<uint8_t>(-6));
  for (int x = 0; x < 320; ++x) ASSERT_EQ(At(*s, x, 199), 250);
  EXPECT_EQ(At(*s, 160, 198), (250 * 3 / 4) - 1);  // cooled: the body was 0
}

TEST(FireFieldTest, JitterDrawsFiveThenThreePerPixelAndWraps) {
  Stage stage{Rig::TestSettings()};
  // Copied before the call, so it repeats the same draws in the same order.
  RandomGenerator replay = stage.random;
  JitterFireBase(stage);
  for (int x = 0; x < 320; ++x) {
    const int a = replay.Random(5);
    const int b = replay.Random(3);
    const uint8_t v = At(stage.backScreen, x, 199);
    ASSERT_EQ(v, static_cast<uint8_t>(255 - b + a)) << x;
    // With a from 0 to 4 and b from 0 to 2, the sum spans 253 to 259; 256 to 259 wrap to 0 to 3.
    ASSERT_TRUE(v >= 253 || v <= 3) << x;
  }
  EXPECT_EQ(stage.random.seed, replay.seed);
  EXPECT_EQ(At(stage.backScreen, 160, 100), 1);  // cooled: the body was 0
}

TEST(FireFieldTest, BorderClearsLeaveTheBody) {
  const struct {
    void (*clear)(Screen&);
    bool base;
  } cases[] = {{ClearFireBorder, false}, {ClearFireBorderAndBase, true}};
  for (const auto& c : cases) {
    auto s = Noise();
    const auto before = std::make_unique<Screen>(*s);
    c.clear(*s);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // The bottom corners belong to the side columns, so they are cleared even when base is
        // false.
        const bool cleared = x == 0 || x == 319 || y == 0 || (c.base && y == 199);
        ASSERT_EQ(At(*s, x, y), cleared ? 0 : At(*before, x, y)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace nordax
