// The picture a window saves: each pixel 5 wide and 6 tall in the palette's
// colours, into a new file only, never through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/desktop/letterbox.h"
#include "host/desktop/screen_image.h"
#include "host/png/png_writer.h"
#include "support/program.h"
#include "support/video.h"

namespace nordax::testing {
namespace {

// Every pixel a colour of its own along its row and column.
ScreenImage Pattern() {
  ScreenImage image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t at =
          static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
      image.pixels[at] = static_cast<uint8_t>(x + 3 * y);
    }
  }
  for (int i = 0; i < 256; ++i) {
    image.palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i & 63),
                                             static_cast<uint8_t>((i >> 6) * 21),
                                             static_cast<uint8_t>(63 - (i & 63))};
  }
  return image;
}

uint8_t Shown(uint8_t component) {
  return static_cast<uint8_t>((component * 255 + 31) / 63);
}

TEST(WindowPictureTest, EachPixelIsFiveWideAndSixTall) {
  if (!PngOutputAvailable() || !HaveFfmpegTools()) GTEST_SKIP() << "no libpng or ffmpeg";
  TempDir dir;
  const ScreenImage image = Pattern();
  ASSERT_TRUE(SaveWindowPicture(dir / "p.png", image));
  const std::vector<uint8_t> rgb = DecodeVideo(dir / "p.png");
  ASSERT_EQ(rgb.size(), size_t{1600} * 1200 * 3);
  int wrong = 0;
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1600; ++x) {
      const size_t from = static_cast<size_t>(y / 6) * 320 + static_cast<size_t>(x / 5);
      const DacEntry c = image.palette[image.pixels[from]];
      const uint8_t* at = &rgb[(static_cast<size_t>(y) * 1600 + static_cast<size_t>(x)) * 3];
      if (at[0] != Shown(c.red) || at[1] != Shown(c.green) || at[2] != Shown(c.blue)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that are not the screen's pixel at x / 5, y / 6";
}

// A link that leads out of the folder or into a missing one, a file, a
// folder: each name is taken, left as it is, and nothing is written.
TEST(WindowPictureTest, ATakenNameIsPassedOverAndNoLinkFollowed) {
  if (!PngOutputAvailable()) GTEST_SKIP() << "no libpng";
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directory(dir / "in");
  fs::create_symlink("../victim.png", dir / "in/out.png");
  fs::create_symlink("missing/x.png", dir / "in/nowhere.png");
  std::ofstream(dir / "in/file.png") << "kept";
  fs::create_directory(dir / "in/folder.png");
  const ScreenImage image = Pattern();
  for (const char* name : {"out.png", "nowhere.png", "file.png", "folder.png"}) {
    EXPECT_FALSE(SaveWindowPicture(dir / "in/" + name, image)) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "victim.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "in/out.png"));
  EXPECT_EQ(ReadFile(dir / "in/file.png"), "kept");
  EXPECT_TRUE(SaveWindowPicture(dir / "in/free.png", image));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "in/free.png")));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "in")) ++entries;
  EXPECT_EQ(entries, 5u) << "a temporary file was left";
}

}  // namespace
}  // namespace nordax::testing
