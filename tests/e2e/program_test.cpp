#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace nordax::testing {
namespace {

const char kCaptionAndClosing[] =
    "This is u:nordax?\n"
    "----------u:nordax-/-\xE2\x88\xA9"
    "drombak`--------------\n"
    "And now, the ending words!\n"
    "This demo was mainly made at Solvik `98....\n"
    "There was supposed to be music as well, but\n"
    "we were so tired...\n"
    "And, as you know......\n"
    "Code by Tandrel/u:nordax, and music...(?!) by\n"
    "Mossgrin/u:nordax. AND many thanx to Kobolt Fjun\n"
    "which was the person to give me the putpixel-\n"
    "procedure for about 10 months ago...\n"
    "and of course Tyrne at Orvalla skolan!\n"
    "Also greetings to Jalmer, who made the font.\n"
    "I guess thats all.....\n"
    "No, wait! The code is 99% tovask... ok... c ya.\n"
    "--------------------------------------------\n";

const char kAbortLine[] = "Inge minne/programmet avbr\xC3\xB6ts.\n";

struct ChecksumLine {
  unsigned long long frame;
  int act;
  std::string screen, palette;
};

std::vector<ChecksumLine> ReadChecksums(const std::string& path) {
  std::vector<ChecksumLine> lines;
  std::istringstream in(ReadFile(path));
  ChecksumLine l;
  while (in >> l.frame >> l.act >> l.screen >> l.palette) lines.push_back(l);
  return lines;
}

TEST(ProgramTest, TheHeadlessShowWritesOnlyItsTextAndEveryFrame) {
  const std::string sums = TempDir() + "/sums.txt";
  const ProgramResult r = RunNordax("--checksums " + sums);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, kCaptionAndClosing);
  EXPECT_EQ(r.err, "");
  const auto lines = ReadChecksums(sums);
  ASSERT_FALSE(lines.empty());
  std::vector<int> acts;
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].frame, i);
    ASSERT_EQ(lines[i].screen.size(), 8u);
    ASSERT_EQ(lines[i].palette.size(), 8u);
    if (acts.empty() || acts.back() != lines[i].act) acts.push_back(lines[i].act);
  }
  std::vector<int> expected = {1, 2};
  for (int word = 0; word < 6; ++word) expected.insert(expected.end(), {3, 4, 5});
  for (int act = 6; act <= 22; ++act) expected.push_back(act);
  EXPECT_EQ(acts, expected);
}

TEST(ProgramTest, AnActRangeKeepsTheWholeShowsFrameNumbers) {
  const std::string dir = TempDir();
  ASSERT_EQ(RunNordax("--checksums " + dir + "/all.txt").exit_code, 0);
  ASSERT_EQ(RunNordax("--checksums " + dir + "/some.txt --acts 9-11").exit_code, 0);
  std::vector<ChecksumLine> expected;
  for (const auto& l : ReadChecksums(dir + "/all.txt")) {
    if (l.act >= 9 && l.act <= 11) expected.push_back(l);
  }
  const auto some = ReadChecksums(dir + "/some.txt");
  ASSERT_EQ(some.size(), expected.size());
  ASSERT_FALSE(some.empty());
  for (size_t i = 0; i < some.size(); ++i) {
    EXPECT_EQ(some[i].frame, expected[i].frame);
    EXPECT_EQ(some[i].screen, expected[i].screen);
  }
}

TEST(ProgramTest, AKeyOnStandardInputAborts) {
  const std::string dir = TempDir();
  const struct { std::string keys; } cases[] = {{"x\n"}, {"\n"}};
  for (const auto& c : cases) {
    std::ofstream(dir + "/keys", std::ios::binary) << c.keys;
    const ProgramResult r = RunNordax("--headless", dir + "/keys");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string("This is u:nordax?\n") + kAbortLine);
  }
  // The end of the input ends the line that is read after the abort.
  std::ofstream(dir + "/keys", std::ios::binary) << "x";
  EXPECT_EQ(RunNordax("--headless", dir + "/keys").exit_code, 0);
}

TEST(ProgramTest, BadCommandLinesExitTwoWithOneLine) {
  for (const char* args : {"--fps 0", "--fps abc", "--headless --start-time 25:00:00", "--bogus"}) {
    const ProgramResult r = RunNordax(args);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(ProgramTest, OutputsThatCannotBeWrittenFailBeforeTheShow) {
  const std::string dir = TempDir();
  const std::string blocker = dir + "/file";
  std::ofstream(blocker) << "x";
  for (const std::string& args :
       {"--checksums " + dir + "/missing/sums.txt", "--record " + blocker + "/frames/",
        "--checksums " + dir, "--checksums " + dir + "/sums.txt --record " + blocker + "/x/"}) {
    const ProgramResult r = RunNordax(args);
    EXPECT_EQ(r.exit_code, 1) << args;
    EXPECT_EQ(r.out, "") << args;  // the show never started
    EXPECT_NE(r.err.find("nordax: "), std::string::npos) << args;
  }
  struct stat st {};
  EXPECT_NE(stat((dir + "/missing").c_str(), &st), 0);
  EXPECT_NE(stat((dir + "/sums.txt").c_str(), &st), 0);  // nothing half-written left behind
}

TEST(ProgramTest, WithoutADisplayTheWindowCannotOpen) {
  const ProgramResult r = RunNordax("");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
}

TEST(ProgramTest, HelpAndVersion) {
  const ProgramResult help = RunNordax("--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* option : {"--headless", "--record", "--checksums", "--acts", "--fps",
                             "--uncapped", "--fullscreen", "--scale", "--start-time"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const ProgramResult version = RunNordax("--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("nordax ", 0), 0u);
}

}  // namespace
}  // namespace nordax::testing
