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
  EXPECT_EQ(probe["nb_read_frames"], std::to_string(lines.size()));
  // The progress display's share of the show done rests on this count.
  EXPECT_EQ(lines.size(), ShowFramesAbout(kDefaultFps));
}

}  // namespace
}  // namespace nordax::testing
