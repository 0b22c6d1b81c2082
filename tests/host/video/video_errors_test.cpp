// When a video cannot be made: exit code 1 with a reason, before the show
// where that can be known, and never a broken file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/program.h"
#include "support/video.h"

namespace nordax::testing {
namespace {

namespace fs = std::filesystem;

class VideoErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFfmpegTools()) GTEST_SKIP() << "needs ffmpeg and ffprobe (Debian package ffmpeg)";
  }

  // A directory holding a stand-in ffmpeg that runs `script`.
  std::string FakeFfmpeg(const std::string& script) {
    const std::string bin = dir / "bin";
    fs::create_directories(bin);
    std::ofstream(bin + "/ffmpeg") << "#!/bin/sh\n" << script << "\n";
    fs::permissions(bin + "/ffmpeg", fs::perms::owner_all);
    return bin + ":/usr/bin:/bin";
  }

  TempDir dir;
};

bool OneLine(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

// Needs no ffmpeg of its own, so it runs everywhere.
TEST(VideoNoFfmpegTest, NoFfmpegOnPathEndsBeforeTheShow) {
  TempDir dir;
  fs::create_directories(dir / "empty");
  const RunResult r =
      RunNordax({"--record", "show.mp4"}, {.dir = dir.path(), .path = dir / "empty"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "") << "the show must not start";
  EXPECT_TRUE(OneLine(r.err)) << r.err;
  EXPECT_NE(r.err.find("ffmpeg"), std::string::npos) << "names what to install";
  EXPECT_FALSE(fs::exists(dir / "show.mp4"));
}

TEST_F(VideoErrorTest, UnwritableOutputEndsBeforeTheShow) {
  fs::create_directories(dir / "taken.mkv");
  for (const std::string name : {"missing/show.mp4", "taken.mkv"}) {
    SCOPED_TRACE(name);
    const RunResult r = RunNordax({"--record", name}, {.dir = dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "") << "the show must not start";
    EXPECT_TRUE(OneLine(r.err)) << r.err;
  }
}

// ffmpeg ending before the input does, or failing at the end, must not pass
// for success, whatever status it ends with.
TEST_F(VideoErrorTest, FailingFfmpegEndsWithOneAndNoFile) {
  for (const std::string script : {"exit 0", "exec head -c 20000000 >/dev/null",
                                   "cat >/dev/null; echo 'no luck' >&2; exit 2", "kill -9 $$"}) {
    SCOPED_TRACE(script);
    const RunResult r = RunNordax({"--record", "show.mp4", "--acts", "9"},
                                  {.dir = dir.path(), .path = FakeFfmpeg(script)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(OneLine(r.err)) << r.err;
    EXPECT_FALSE(fs::exists(dir / "show.mp4"));
  }
}

TEST_F(VideoErrorTest, FullDiskEndsWithOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  for (const std::string name : {"full.mp4", "full.mkv", "full.gif"}) {
    SCOPED_TRACE(name);
    fs::create_symlink("/dev/full", dir / name);
    const RunResult r = RunNordax({"--record", name, "--acts", "13"}, {.dir = dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No space left"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace nordax::testing
