// PNG frames encoded on several threads: the same files as the plain writer
// makes one after another, always the first n in place, and only whole ones.
#include "host/png/png_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/host_error.h"
#include "host/png/png_sink.h"
#include "host/png/png_writer.h"
#include "nordax/core.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

namespace fs = std::filesystem;

std::string FrameName(uint64_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "%06llu.png", static_cast<unsigned long long>(n));
  return name;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsWholePng(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return bytes.size() > 20 && bytes.compare(1, 3, "PNG") == 0 &&
         bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
}

// The opening's first acts (the background flipped in, palette cycling whose
// waits repeat frames, a title drawn straight into screen memory), through
// the sink with three encoders and through the plain writer.
TEST(PngPoolTest, TheSinkWritesTheSameFilesAsThePlainWriter) {
  TempDir dir;
  fs::create_directory(dir / "plain");
  PngDirectorySink sink(dir / "pool", 3);
  Core core;
  std::string keys;
  bool pressed = false;
  while (core.state() != RunState::kEnded) {
    const Tick tick = core.Step({.keys = keys});
    keys.clear();
    if (!pressed && core.act() == 4) {
      keys = "\r";
      pressed = true;
    }
    if (!tick.frame) continue;
    const Picture picture = core.picture();
    std::array<DacEntry, 256> palette;
    std::copy_n(picture.palette, palette.size(), palette.begin());
    sink.Frame(tick.number, tick.act, picture);
    WriteIndexedPng(dir / "plain/" + FrameName(tick.number), kScreenWidth, kScreenHeight,
                    picture.pixels, palette);
  }
  sink.Finish();
  const auto names = Entries(dir / "plain");
  ASSERT_GT(names.size(), 300u);
  ASSERT_EQ(Entries(dir / "pool"), names);
  for (const std::string& name : names) {
    ASSERT_EQ(ReadFile(dir / "pool/" + name), ReadFile(dir / "plain/" + name)) << name;
  }
}

class PngPoolFailureTest : public ::testing::Test {
 protected:
  PngPoolFailureTest() {
    std::mt19937 random(5);
    for (auto& b : pixels) b = static_cast<uint8_t>(random() % 7);
  }
  std::array<uint8_t, kScreenBytes> pixels{};
  std::array<DacEntry, 256> palette{};
  TempDir dir;
};

// A picture that cannot be written stops the pool: its failure comes back
// as thrown, the pictures before it are in place and none after it.
TEST_F(PngPoolFailureTest, TheFirstFailureComesBackAndNothingAfterItIsWritten) {
  constexpr int kBad = 5;
  std::string message;
  {
    PngPool pool(4);
    try {
      for (int n = 0; n < 60; ++n) {
        const std::string path = n == kBad ? dir / "missing/" + FrameName(n) : dir / FrameName(n);
        pool.Submit(path, pixels.data(), palette.data(), n % 3 == 2);
      }
      pool.Drain();
    } catch (const HostError& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("missing/000005.png"), std::string::npos) << message;
  std::vector<std::string> want;
  want.reserve(kBad);
  for (int n = 0; n < kBad; ++n) want.push_back(FrameName(n));
  EXPECT_EQ(Entries(dir.path()), want);
}

// Dropped without Drain (as when a signal stops the run): whatever is in
// place is the first n pictures, each whole, and no temporary file is left.
TEST_F(PngPoolFailureTest, StoppingLeavesTheFirstPicturesWholeAndNothingElse) {
  {
    PngPool pool(2);
    for (int n = 0; n < 40; ++n)
      pool.Submit(dir / FrameName(n), pixels.data(), palette.data(), false);
  }
  const auto names = Entries(dir.path());
  for (size_t n = 0; n < names.size(); ++n) {
    ASSERT_EQ(names[n], FrameName(n));
    EXPECT_TRUE(IsWholePng(dir / names[n])) << names[n];
  }
}

}  // namespace
}  // namespace nordax::testing
