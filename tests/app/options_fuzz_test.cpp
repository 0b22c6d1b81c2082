// The option parser against many random command lines: it never crashes or
// hangs (the sanitizer build runs this too), and its every answer is either
// a consistent set of options or one line naming the problem.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "app/options.h"

namespace nordax {
namespace {

constexpr int kCommandLines = 20000;

// Words a command line is made of: every option, good and bad values, and
// bytes of any kind.
std::string RandomWord(std::mt19937& random) {
  static const std::array<std::string, 32> kWords = {
      "--headless",
      "--record",
      "--checksums",
      "--acts",
      "--fps",
      "--scale",
      "--uncapped",
      "--fullscreen",
      "--start-time",
      "--help",
      "-h",
      "--version",
      "--record=",
      "--fps=70",
      "--acts=9-13",
      "--scale=0",
      "1",
      "22",
      "0",
      "-1",
      "9-9",
      "13-9",
      "1000",
      "1001",
      "99999999999999999999",
      "23:59:59.99",
      "24:00:00",
      "x.mp4",
      "dir/",
      "",
      "--",
      "-",
  };
  std::uniform_int_distribution<int> kind(0, 3);
  if (kind(random) > 0) return kWords[random() % kWords.size()];
  std::string word(random() % 12, '\0');
  for (char& c : word) c = static_cast<char>(random() % 256);
  if (random() % 2 == 0) word = kWords[random() % kWords.size()] + word;
  return word;
}

void ExpectConsistent(const Options& o) {
  EXPECT_GE(o.acts.first, 1);
  EXPECT_LE(o.acts.first, o.acts.last);
  EXPECT_LE(o.acts.last, kActCount);
  EXPECT_GE(o.show.fps, kLowestFps);
  EXPECT_LE(o.show.fps, kHighestFps);
  EXPECT_GE(o.scale, 0);
  EXPECT_LE(o.scale, 16);
  EXPECT_LT(o.show.startTimeUs, 86'400'000'000ull);
  EXPECT_TRUE(o.headless || (o.record.empty() && o.checksums.empty()));
  EXPECT_FALSE(o.headless && (o.show.uncapped || o.fullscreen));
}

TEST(OptionsFuzzTest, EveryCommandLineGetsOptionsOrOneReason) {
  std::mt19937 random(20260101);
  for (int n = 0; n < kCommandLines; ++n) {
    std::vector<std::string> words(random() % 7);
    for (std::string& word : words) word = RandomWord(random);
    const std::vector<std::string_view> args(words.begin(), words.end());
    const ParsedOptions parsed = ParseOptions(args);
    if (parsed.options) {
      EXPECT_TRUE(parsed.error.empty());
      ExpectConsistent(*parsed.options);
    } else {
      EXPECT_FALSE(parsed.error.empty());
    }
    if (HasFailure()) {
      std::string shown;
      for (const std::string& word : words) shown += "[" + word + "] ";
      FAIL() << "command line " << n << ": " << shown;
    }
  }
}

}  // namespace
}  // namespace nordax
