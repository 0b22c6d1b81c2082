/*
 * Checks ParseOptions from both sides: an accepted command line must yield options with the
 * expected values, a refused one no options and a one-line error naming the problem. The range and
 * refusal tests run over tables, where a new case is one more row. The last test covers
 * IsVideoPath on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace nordax {
namespace {

ParsedOptions Parse(const std::vector<std::string_view>& args) {
  return ParseOptions(args);
}

TEST(OptionsTest, GoodCommandLines) {
  // An empty command line is valid and plays at the default rate, not headless.
  auto p = Parse({});
  ASSERT_TRUE(p.options);
  EXPECT_FALSE(p.options->headless);
  EXPECT_EQ(p.options->show.fps, kDefaultFps);

  // --checksums is enough to turn headless on. A single act becomes a range of one, and a value
  // may follow a space or an equals sign.
  p = Parse({"--checksums", "out.txt", "--acts", "9", "--fps=35", "--start-time", "23:59:58.50"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_TRUE(p.options->headless);
  EXPECT_EQ(p.options->acts.first, 9);
  EXPECT_EQ(p.options->acts.last, 9);
  EXPECT_EQ(p.options->show.fps, 35u);
  // 23:59:58 is 86,398 seconds and .50 is 50 hundredths, so 86,398,500,000 microseconds.
  EXPECT_EQ(p.options->show.startTimeUs, ((23ull * 60 + 59) * 60 + 58) * 1'000'000 + 500'000);

  p = Parse({"--record", "frames/", "--acts", "3-22"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->acts.first, 3);
  EXPECT_EQ(p.options->acts.last, 22);
}

// The ends of each range are in it; one past them is not (below).
TEST(OptionsTest, EveryRangeTakesItsEnds) {
  const struct {
    std::vector<std::string_view> args;
  } cases[] = {
      {{"--fps", "1"}},
      {{"--fps", "1000"}},
      {{"--checksums", "x", "--acts", "1-22"}},
      {{"--checksums", "x", "--acts", "22"}},
      {{"--headless", "--start-time", "00:00:00"}},
      {{"--headless", "--start-time", "23:59:59.99"}},
      {{"--scale", "1"}},
  };
  for (const auto& c : cases) {
    const auto p = Parse(c.args);
    // The message reads args[1], so each row needs at least two words.
    EXPECT_TRUE(p.options) << c.args[0] << " " << c.args[1] << ": " << p.error;
  }
}

TEST(OptionsTest, BadCommandLinesNameTheProblem) {
  // Some rows fail on a value, others on a combination, such as --uncapped with --headless. The
  // fraction of a start time needs both digits: 12:00:00.5 is refused, while 23:59:59.99 passes
  // above.
  const struct {
    std::vector<std::string_view> args;
    std::string mentions;
  } cases[] = {
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "abc"}, "--fps"},
      {{"--fps", "1001"}, "--fps"},
      {{"--headless", "--start-time", "25:00:00"}, "--start-time"},
      {{"--headless", "--start-time", "12:00:00.5"}, "--start-time"},
      {{"--headless", "--start-time", "12:60:00"}, "--start-time"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"--checksums"}, "--checksums"},
      {{"--checksums", "x", "--acts", "5-3"}, "--acts"},
      {{"--checksums", "x", "--acts", "0-3"}, "--acts"},
      {{"--checksums", "x", "--acts", "23"}, "--acts"},
      {{"--acts", "1-2", "--uncapped"}, "--acts"},
      {{"--record", "show.mov"}, ".mov"},
      {{"--record", "frames/old.d/show.MOV"}, ".mp4, .mkv, .webm, .avi or .gif"},
      {{"--headless", "--uncapped"}, "--uncapped"},
      {{"--start-time", "10:00:00"}, "--start-time"},
      {{"--scale", "0"}, "--scale"},
      {{"--headless=yes"}, "--headless"},
      {{"--terminal", "--checksums", "x"}, "--terminal plays on the real clock"},
      {{"--terminal", "--hold"}, "--hold needs the window"},
      {{"--terminal", "--scale", "2"}, "--scale needs the window"},
  };
  for (const auto& c : cases) {
    const auto p = Parse(c.args);
    EXPECT_FALSE(p.options) << c.mentions;
    // Only a part of the error is compared, so the wording around it can change.
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
  }
}

// Case does not matter, but the ending needs a name before it and must close the path: .mp4 and
// show.mp4/ are both turned down.
TEST(OptionsTest, VideoEndingsInAnyCase) {
  EXPECT_TRUE(IsVideoPath("show.mp4"));
  EXPECT_TRUE(IsVideoPath("SHOW.MKV"));
  EXPECT_TRUE(IsVideoPath("dir/fire.Gif"));
  EXPECT_FALSE(IsVideoPath(".mp4"));
  EXPECT_FALSE(IsVideoPath("frames/"));
  EXPECT_FALSE(IsVideoPath("show.mp4/"));
}

}  // namespace
}  // namespace nordax
