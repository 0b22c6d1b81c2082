/*
 * Checks how ParsePageSettings turns query parameters into play settings or an error. With neither
 * start nor stop the show keeps to the real clock; either one selects the virtual clock, and stop
 * also sets the frame to hold.
 */
#include "app/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nordax {
namespace {

// Noon in microseconds, 43,200,000,000: the start time expected when stop comes without start.
constexpr uint64_t kNoon = 12ull * 3600 * 1'000'000;

TEST(PageOptionsTest, TheQueryChoosesTheClock) {
  auto p = ParsePageSettings({});
  ASSERT_TRUE(p.settings);
  EXPECT_EQ(p.settings->play.show.fps, kDefaultFps);
  EXPECT_FALSE(p.settings->virtualClock) << "the real clock";
  EXPECT_FALSE(p.settings->play.holdFrame);

  // A parameter the page does not know, here utm_source, is passed over without an error.
  p = ParsePageSettings({"fps=60", "utm_source=x"});
  ASSERT_TRUE(p.settings) << p.error;
  EXPECT_EQ(p.settings->play.show.fps, 60u);
  EXPECT_FALSE(p.settings->virtualClock);

  p = ParsePageSettings({"start=23:59:10.00"});
  ASSERT_TRUE(p.settings) << p.error;
  EXPECT_TRUE(p.settings->virtualClock);
  EXPECT_EQ(p.settings->play.show.startTimeUs, ((23ull * 60 + 59) * 60 + 10) * 1'000'000);
  EXPECT_FALSE(p.settings->play.holdFrame) << "the virtual clock, paced for a viewer";

  // The held frames must be the headless program's: its default start time.
  p = ParsePageSettings({"stop=9000"});
  ASSERT_TRUE(p.settings) << p.error;
  EXPECT_TRUE(p.settings->virtualClock);
  EXPECT_EQ(p.settings->play.show.startTimeUs, kNoon);
  EXPECT_EQ(p.settings->play.holdFrame, 9000u);
}

TEST(PageOptionsTest, BadValuesNameTheProblem) {
  const struct {
    std::vector<std::string_view> query;
    std::string error;
  } cases[] = {
      {{"fps=0"}, "bad value for ?fps: '0' (1 to 1000)"},
      {{"fps"}, "bad value for ?fps: '' (1 to 1000)"},
      {{"start=24:00:00"}, "bad value for ?start: '24:00:00' (HH:MM:SS or HH:MM:SS.hh)"},
      {{"stop=-1"}, "bad value for ?stop: '-1' (a frame number, 0 or more)"},
      {{"stop=12x"}, "bad value for ?stop: '12x' (a frame number, 0 or more)"},
  };
  // Errors are compared whole, so a change of wording must be made here too. A bare fps counts as
  // an empty value and is refused.
  for (const auto& c : cases) {
    const auto p = ParsePageSettings(c.query);
    EXPECT_FALSE(p.settings) << c.query[0];
    EXPECT_EQ(p.error, c.error);
  }
}

}  // namespace
}  // namespace nordax
