// Recorded videos: their streams as ffprobe reads them back, and their
// pictures against the PNG frames of the same show.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/program.h"
#include "support/video.h"

namespace nordax::testing {
namespace {

class VideoRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFfmpegTools()) GTEST_SKIP() << "needs ffmpeg and ffprobe (Debian package ffmpeg)";
  }

  // Records `name` with its checksums in the same run; the checksum lines.
  std::vector<std::string> Record(const std::string& name, std::vector<std::string> options) {
    std::string checksums = name;
    if (checksums.back() == '/') checksums.pop_back();
    checksums += ".txt";
    std::vector<std::string> args = {"--record", name, "--checksums", checksums};
    args.insert(args.end(), options.begin(), options.end());
    const RunResult r = RunNordax(args, {.dir = dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "standard error is no terminal: no progress";
    return ReadLines(dir / checksums);
  }

  TempDir dir;
};

uint64_t FirstFrame(const std::vector<std::string>& checksum_lines) {
  return std::stoull(checksum_lines.at(0).substr(0, checksum_lines.at(0).find(' ')));
}

double Psnr(const uint8_t* a, const uint8_t* b, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(n) / sum);
}

TEST_F(VideoRecordTest, EveryFormatHoldsEveryFrameAtTheTickRateAndSize) {
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::string codec;
    int width, height;
    std::string rate;
  };
  const Case cases[] = {
      {"excerpt.mp4", {"--acts", "13"}, "h264", 1600, 1200, "70/1"},
      {"excerpt.mkv", {"--acts", "11"}, "ffv1", 1600, 1200, "70/1"},
      {"excerpt.webm", {"--acts", "13"}, "vp9", 1600, 1200, "70/1"},
      {"excerpt.avi", {"--acts", "13"}, "mpeg4", 1600, 1200, "70/1"},
      {"excerpt.gif", {"--acts", "11-13", "--fps", "50"}, "gif", 640, 480, "50/1"},
      {"scaled.mp4", {"--acts", "13", "--scale", "2"}, "h264", 640, 480, "70/1"},
      {"fast.mkv", {"--acts", "11", "--fps", "100"}, "ffv1", 1600, 1200, "100/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = Record(c.name, c.options);
    ASSERT_FALSE(lines.empty());
    auto probe = Probe(dir / c.name);
    EXPECT_EQ(probe["codec_name"], c.codec);
    EXPECT_EQ(probe["width"], std::to_string(c.width));
    EXPECT_EQ(probe["height"], std::to_string(c.height));
    EXPECT_EQ(probe["r_frame_rate"], c.rate);
    EXPECT_EQ(probe["nb_read_frames"], std::to_string(lines.size()));
  }
}

// Frame times in a GIF are hundredths, and readers play one hundredth as
// ten: a faster show must come out at its own speed all the same.
TEST_F(VideoRecordTest, GifFasterThanFiftyFramesKeepsTheShowsSpeed) {
  const auto lines = Record("fire.gif", {"--acts", "11-13"});
  auto probe = Probe(dir / "fire.gif");
  const double frames = std::stod(probe["nb_read_frames"]);
  const double show_seconds = static_cast<double>(lines.size()) / 70.0;
  EXPECT_NEAR(frames / 50.0, show_seconds, 0.05);
}

TEST_F(VideoRecordTest, LosslessFramesEqualThePngFramesExactly) {
  struct Case {
    std::string name;
    std::vector<std::string> options;  // of both runs
    std::vector<std::string> size;     // of the video's
    int width, height;
  };
  // 480 rows repeat some rows more than others: nearest neighbour all the same.
  const Case cases[] = {{"end.mkv", {}, {}, 1600, 1200},
                        {"small.mkv", {}, {"--scale", "2"}, 640, 480},
                        {"end.gif", {"--fps", "50"}, {}, 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options = {"--acts", "22"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    std::vector<std::string> video_options = options;
    video_options.insert(video_options.end(), c.size.begin(), c.size.end());
    const auto video_lines = Record(c.name, video_options);
    const auto png_lines = Record(c.name + "-png/", options);
    ASSERT_EQ(video_lines, png_lines) << "both runs show the same frames";
    const auto video = DecodeVideo(dir / c.name);
    const auto pngs = DecodePngs(dir / (c.name + "-png"), FirstFrame(png_lines));
    const size_t frame_bytes = static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 3;
    // The last act's frames, then the closing text for as long as it was
    // on the monitor (half a second).
    ASSERT_EQ(video.size() % frame_bytes, 0u);
    const size_t text_frames = video.size() / frame_bytes - video_lines.size();
    EXPECT_NEAR(static_cast<double>(text_frames), c.name.ends_with(".gif") ? 25 : 35, 1);
    ASSERT_EQ(pngs.size(), png_lines.size() * 320 * 200 * 3);
    for (size_t f = 0; f < video_lines.size(); ++f) {
      const auto expected = Upscale(&pngs[f * 320 * 200 * 3], c.width, c.height);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), video.begin() + f * frame_bytes))
          << "frame " << f << " of the excerpt differs";
    }
    EXPECT_TRUE(ShowsTextAtTheTop(video, video.size() - frame_bytes, c.width, c.height))
        << "the last frame is not the closing text";
  }
}

// At the default size ffmpeg repeats the rows of a frame of 200; at 640 x 480
// the rows are chosen here. Either way every frame is the PNG picture enlarged,
// within what the codec loses.
TEST_F(VideoRecordTest, Mp4MatchesThePngFramesWithinCodecTolerance) {
  const auto png_lines = Record("png/", {"--acts", "22"});
  const auto pngs = DecodePngs(dir / "png", FirstFrame(png_lines));
  struct Case {
    std::string name;
    std::vector<std::string> options;
    int width, height;
  };
  const Case cases[] = {{"end.mp4", {}, 1600, 1200}, {"small.mp4", {"--scale", "2"}, 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options = {"--acts", "22"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const auto video_lines = Record(c.name, options);
    ASSERT_EQ(video_lines, png_lines);
    const auto video = DecodeVideo(dir / c.name);
    const size_t frame_bytes = static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 3;
    ASSERT_GT(video.size(), video_lines.size() * frame_bytes) << "the closing text follows";
    for (size_t f = 0; f < video_lines.size(); ++f) {
      const auto expected = Upscale(&pngs[f * 320 * 200 * 3], c.width, c.height);
      EXPECT_GE(Psnr(expected.data(), &video[f * frame_bytes], frame_bytes), 30.0) << "frame " << f;
    }
    EXPECT_TRUE(ShowsTextAtTheTop(video, video.size() - frame_bytes, c.width, c.height));
  }
  // Fast start: the index comes before the frames, so playback can begin at once.
  std::ifstream in(dir / "end.mp4", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(bytes.find("moov"), std::string::npos);
  EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
}

// A video cut into parts, each encoded by an ffmpeg of its own, joins into
// one with every frame, each on the 1/70 s grid, and loses nothing against
// the one encoder: paired frame by frame with the lossless video, its PSNR is
// as high, and its size within a few percent; the parts' folder is gone.
TEST_F(VideoRecordTest, PartsJoinIntoTheSameVideo) {
  const std::vector<std::string> range = {"--acts", "15-16", "--scale", "1"};
  const auto lossless = Record("lossless.mkv", range);
  struct Encode {
    std::string name;
    std::string parts;
    std::vector<std::string> lines;
  };
  Encode encodes[] = {{"one.mp4", "1", {}}, {"parts.mp4", "3", {}}};
  for (Encode& e : encodes) {
    std::vector<std::string> args = {"--record", e.name, "--checksums", e.name + ".txt"};
    args.insert(args.end(), range.begin(), range.end());
    const RunResult r =
        RunNordax(args, {.dir = dir.path(), .env = {"NORDAX_VIDEO_PARTS=" + e.parts}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    e.lines = ReadLines(dir / (e.name + ".txt"));
    ASSERT_EQ(e.lines, lossless);
  }
  for (const Encode& e : encodes) {
    SCOPED_TRACE(e.name);
    const std::vector<double> times = FrameTimes(dir / e.name);
    ASSERT_EQ(times.size(), lossless.size());
    for (size_t i = 0; i < times.size(); ++i) {
      ASSERT_NEAR(times[i], (static_cast<double>(i) + times[0] * 70) / 70, 1e-6) << "frame " << i;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".nordax"), std::string::npos)
        << "left behind: " << entry.path();
  }
  const double one = PairedPsnr(dir / "one.mp4", dir / "lossless.mkv");
  const double parts = PairedPsnr(dir / "parts.mp4", dir / "lossless.mkv");
  ASSERT_GT(one, 30.0);
  // The encoders' thread counts differ, which moves the last digits.
  EXPECT_GE(parts, one - 0.01);
  const auto one_size = static_cast<double>(std::filesystem::file_size(dir / "one.mp4"));
  const auto parts_size = static_cast<double>(std::filesystem::file_size(dir / "parts.mp4"));
  EXPECT_NEAR(parts_size / one_size, 1.0, 0.05);
}

// No shell stands between the program and ffmpeg, and ffmpeg takes the name
// as a file name only: not an option, not a protocol.
TEST_F(VideoRecordTest, AnyFileNameIsJustAName) {
  const std::string name = "-y it's \"odd\"; touch pwned; $(touch pwned2) `touch pwned3` |x.mkv";
  const RunResult r = RunNordax({"--record", name, "--acts", "13"}, {.dir = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{name});
  EXPECT_EQ(Probe(dir / name)["nb_read_frames"], "3");
}

}  // namespace
}  // namespace nordax::testing
