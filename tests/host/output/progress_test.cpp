// The progress line: on a terminal only, one line that never wraps, cleared
// at the end.
#include "host/output/progress.h"

#include "host/output/frame_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace nordax {
namespace {

// These tests read back what Progress writes to a pseudo-terminal and to a plain file, and check
// the text helpers on fixed numbers, without a terminal. ReadAvailable collects what has arrived
// so far and stops at the first read that gives nothing or fails, so its descriptor must be
// non-blocking; otherwise the last read would wait for more.
std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

TEST(ProgressTest, OnATerminalShowsActFramesTimeAndShareThenClears) {
  int master = -1, slave = -1;
  winsize size{};
  // The line is kept shorter than the terminal, so the width set here must leave room for all the
  // parts looked for below.
  size.ws_col = 120;
  size.ws_row = 24;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::FILE* out = fdopen(slave, "w");
  {
    Progress progress(out, kDefaultFps, ActRange{9, 9});
    progress.Frame(4705, 8, 66'000'000);  // not one of the acts recorded
    progress.Frame(4706, 9, 67'250'000);  // a new act is shown at once
    const std::string shown = ReadAvailable(master);
    EXPECT_NE(shown.find("\ract 9/22 fire"), std::string::npos) << shown;
    // Two frames were passed in, but only the one of act 9 lies in the range 9 to 9 and is
    // counted.
    EXPECT_NE(shown.find("| 1 frames |"), std::string::npos) << shown;
    EXPECT_NE(shown.find("1:07.25"), std::string::npos) << shown;
    EXPECT_NE(shown.find("| 50%"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line, rewritten in place";
    progress.Clear();
    // The carriage return goes back to the first column and the escape sequence erases from there
    // to the end of the line.
    EXPECT_EQ(ReadAvailable(master), "\r\x1b[K");
  }
  // Progress has been destroyed by now, and its end must not write the clearing sequence a second
  // time.
  EXPECT_EQ(ReadAvailable(master), "") << "cleared once is enough";
  std::fclose(out);
  close(master);
}

TEST(ProgressTest, ElsewhereShowsNothing) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    Progress progress(out, kDefaultFps, ActRange{});
    for (uint64_t f = 0; f < 100; ++f) progress.Frame(f, 9, f * 14286);
  }
  // The position counts bytes still in the stream's buffer too, so 0 means that nothing was
  // written at all.
  EXPECT_EQ(std::ftell(out), 0);
  std::fclose(out);
}

TEST(ProgressTest, LineNeverFillsTheTerminalWidth) {
  // The line must be strictly shorter than the width, so a width of 1 leaves room only for an
  // empty line.
  for (size_t width : {1u, 12u, 40u, 200u}) {
    const std::string line = Progress::Line(12, 123456, 3'599'990'000, 99, width);
    EXPECT_LT(line.size(), width) << width;
  }
  EXPECT_EQ(Progress::Line(12, 7, 61'500'000, 45, 200),
            "act 12/22 bouncing line | 7 frames | 1:01.50 | 45%");
}

// How long is left, reckoned from the share done so far, once a second and
// a hundredth of the work have passed; said in the line, which stays within
// the terminal.
TEST(ProgressTest, TheTimeLeftIsReckonedFromTheShareDone) {
  using std::chrono::milliseconds;
  const struct {
    milliseconds elapsed;
    uint64_t done, total;
    int64_t left;
  } cases[] = {
      {milliseconds(10'000), 1000, 4000, 30},  {milliseconds(500), 1000, 4000, -1},
      {milliseconds(10'000), 39, 4000, -1},    {milliseconds(10'000), 4000, 4000, 0},
      {milliseconds(90'000), 1553, 9411, 455}, {milliseconds(10'000), 0, 0, 0},
  };
  // The rest is taken to go at the rate so far: 1000 of 4000 in 10 s leaves 3000, so 30 s. Half a
  // second is too early, and 39 of 4000 is under a hundredth: both give -1, for no estimate.
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsLeft(c.elapsed, c.done, c.total), c.left) << c.done << " of " << c.total;
  }
  EXPECT_EQ(LeftText(455), " | 7:35 left");
  EXPECT_EQ(LeftText(-1), "");
  EXPECT_EQ(EncodingProgress::Line(1553, 9411, 4, 200, 455),
            "encoding the video in 4 parts | 1553 of 9411 frames | 16% | 7:35 left");
  EXPECT_EQ(Progress::Line(12, 7, 61'500'000, 45, 200, 62),
            "act 12/22 bouncing line | 7 frames | 1:01.50 | 45% | 1:02 left");
  EXPECT_LT(Progress::Line(12, 7, 61'500'000, 45, 30, 62).size(), 30u);
}

TEST(ProgressTest, AVideosSummaryNamesItsLengthFramesAndSize) {
  // The length is frames over rate: 9411 / 70 is 134.44 s, or 2:14.44. A megabyte is 1,000,000
  // bytes, and a size of -1 leaves the size out.
  EXPECT_EQ(VideoSummary("show.mp4", 9411, 70, 23'400'000),
            "show.mp4: 2:14.44 of video, 9411 frames, 23.4 MB");
  EXPECT_EQ(VideoSummary("/dev/fd/3", 32, 70, -1), "/dev/fd/3: 0:00.46 of video, 32 frames");
}

TEST(ProgressTest, EncodingLineCountsEveryPartsFrames) {
  // The share is rounded down: 4705 of 9411 is 49.99%, shown as 49%. No frames at all counts as
  // done, 100%.
  EXPECT_EQ(EncodingProgress::Line(4705, 9411, 15, 200),
            "encoding the video in 15 parts | 4705 of 9411 frames | 49%");
  EXPECT_EQ(EncodingProgress::Line(0, 0, 1, 200),
            "encoding the video in 1 part | 0 of 0 frames | 100%");
  for (size_t width : {1u, 20u}) EXPECT_LT(EncodingProgress::Line(1, 2, 3, width).size(), width);
}

}  // namespace
}  // namespace nordax
