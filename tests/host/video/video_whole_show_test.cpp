// The whole show recorded as a video: every frame reaches the file.
#include <gtest/gtest.h>

#include "host/output/progress.h"
#include "support/program.h"
#include "support/video.h"

namespace nordax::testing {
namespace {

TEST(VideoWholeShowTest, Mp4HoldsEveryFrame) {
  if (!HaveFfmpegTools()) GTEST_SKIP() << "needs ffmpeg and ffprobe (Debian package ffmpeg)";
  TempDir dir;
  const RunResult r = RunNordax(
      {"--record", "whole.mp4", "--checksums", "whole.txt", "--scale", "1"}, {.dir = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = ReadLines(dir / "whole.txt");
  auto probe = Probe(dir / "whole.mp4");
  EXPECT_EQ(probe["width"], "320");
  EXPECT_EQ(probe["height"], "240");
  EXPECT_EQ(probe["r_frame_rate"], "70/1");
  // The caption and its fade before the acts (1.79 s), the closing text
  // after them (0.5 s): the whole monitor.
  const size_t text_frames = std::stoul(probe["nb_read_frames"]) - lines.size();
  EXPECT_NEAR(static_cast<double>(text_frames), 125 + 35, 2);
  EXPECT_TRUE(ShowsTextAtTheTop(DecodeFirstFrame(dir / "whole.mp4"), 0, 320, 240))
      << "the video does not begin with the caption";
  const auto last = DecodeLastFrames(dir / "whole.mp4", 0.2);
  EXPECT_TRUE(ShowsTextAtTheTop(last, last.size() - 320 * 240 * 3, 320, 240))
      << "the video does not end with the closing text";
  // The progress display's share of the show done rests on this count.
  EXPECT_EQ(lines.size(), ShowFramesAbout(kDefaultFps));
}

}  // namespace
}  // namespace nordax::testing
