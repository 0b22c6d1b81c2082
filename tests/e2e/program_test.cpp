#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/program.h"

namespace nordax::testing {
namespace {

// The act is the second field of a checksum line; std::stoi stops at the space after it, so "40 9
// ..." gives 9. The line must hold a space: without one, find returns npos, npos + 1 wraps to 0,
// and the first field would be read instead.
int ActOf(const std::string& checksum_line) {
  const size_t space = checksum_line.find(' ');
  return std::stoi(checksum_line.substr(space + 1));
}

// The golden file holds the whole show's frames; an act range writes just
// the lines of those acts, with the whole show's frame numbers.
// Ranges that end or begin at an act the show plays six times (3 to 5)
// hold every round of it, the last one too.
TEST(ProgramTest, AnActRangeWritesTheWholeShowsLinesOfThoseActs) {
  TempDir dir;
  const std::vector<std::string> golden = GoldenChecksums();
  for (const auto& [range, first, last] :
       {std::tuple{"9-11", 9, 11}, {"1-3", 1, 3}, {"3", 3, 3}, {"5-6", 5, 6}, {"22", 22, 22}}) {
    ASSERT_EQ(RunNordax({"--checksums", dir / "some.txt", "--acts", range}).exitCode, 0) << range;
    std::vector<std::string> expected;
    for (const std::string& line : golden) {
      if (ActOf(line) >= first && ActOf(line) <= last) expected.push_back(line);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadLines(dir / "some.txt"), expected) << range;
  }
}

// The acts follow one another in order, the title acts six times over, and
// the frames are numbered from 0 without a gap.
TEST(ProgramTest, TheGoldenFileHoldsEveryActInOrder) {
  const std::vector<std::string> lines = GoldenChecksums();
  std::vector<int> acts;
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].substr(0, lines[i].find(' ')), std::to_string(i));
    // Only adjacent repeats are merged, so many frames of one act leave a single entry, while the
    // acts 3, 4, 5 still appear each time they come round.
    if (acts.empty() || acts.back() != ActOf(lines[i])) acts.push_back(ActOf(lines[i]));
  }
  std::vector<int> expected = {1, 2};
  for (int word = 0; word < 6; ++word) expected.insert(expected.end(), {3, 4, 5});
  for (int act = 6; act <= 22; ++act) expected.push_back(act);
  EXPECT_EQ(acts, expected);
}

TEST(ProgramTest, AKeyOnStandardInputAborts) {
  TempDir dir;
  for (const std::string keys : {"x\n", "\n"}) {
    std::ofstream(dir / "keys", std::ios::binary) << keys;
    const RunResult r = RunNordax({"--headless"}, {.input = dir / "keys"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("This is u:nordax?\n") + kAbortLine);
  }
  // The end of the input ends the line that is read after the abort.
  std::ofstream(dir / "keys", std::ios::binary) << "x";
  EXPECT_EQ(RunNordax({"--headless"}, {.input = dir / "keys"}).exitCode, 0);
}

TEST(ProgramTest, BadCommandLinesExitTwoWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fps", "0"}, {"--fps", "abc"}, {"--headless", "--start-time", "25:00:00"}, {"--bogus"}};
  for (const auto& args : cases) {
    const RunResult r = RunNordax(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(ProgramTest, OutputsThatCannotBeWrittenFailBeforeTheShow) {
  TempDir dir;
  const std::string blocker = dir / "file";
  std::ofstream(blocker) << "x";
  const std::vector<std::vector<std::string>> cases = {
      {"--checksums", dir / "missing/sums.txt"},
      {"--record", blocker + "/frames/"},
      {"--checksums", dir.path()},
      {"--checksums", dir / "sums.txt", "--record", blocker + "/x/"}};
  for (const auto& args : cases) {
    const RunResult r = RunNordax(args);
    EXPECT_EQ(r.exitCode, 1) << args[1];
    EXPECT_EQ(r.out, "") << args[1];  // the show never started
    EXPECT_NE(r.err.find("nordax: "), std::string::npos) << args[1];
  }
  struct stat st {};
  EXPECT_NE(stat((dir / "missing").c_str(), &st), 0);
  EXPECT_NE(stat((dir / "sums.txt").c_str(), &st), 0);  // nothing half-written left behind
}

TEST(ProgramTest, WithoutADisplayTheWindowCannotOpen) {
  const RunResult r = RunNordax({});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
}

TEST(ProgramTest, HelpAndVersion) {
  const RunResult help = RunNordax({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--record", "--checksums", "--acts", "--fps",
                             "--uncapped", "--fullscreen", "--scale", "--start-time"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const RunResult version = RunNordax({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("nordax ", 0), 0u);
}

}  // namespace
}  // namespace nordax::testing
