// The raw frames sent to ffmpeg: YUV made here, with chroma the mean of the
// pixels it covers, and rows that ffmpeg repeats giving the same picture.
#include "host/video/video_frame.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/picture.h"

namespace nordax {
namespace {

struct Planes {
  int width, rows, chromaRows;
  const std::vector<uint8_t>& bytes;
  uint8_t At(int offset) const { return bytes[static_cast<size_t>(offset)]; }
  uint8_t Y(int x, int r) const { return At(r * width + x); }
  uint8_t U(int c, int j) const { return At(width * rows + j * (width / 2) + c); }
  uint8_t V(int c, int j) const { return At(width * rows + (chromaRows + j) * (width / 2) + c); }
};

PictureStore RandomPicture(uint32_t seed) {
  PictureStore adapter;
  std::mt19937 random(seed);
  for (size_t i = 0; i < kScreenBytes; ++i) adapter.vga[i] = static_cast<uint8_t>(random());
  for (auto& entry : adapter.dac) {
    entry = {static_cast<uint8_t>(random() % 64), static_cast<uint8_t>(random() % 64),
             static_cast<uint8_t>(random() % 64)};
  }
  return adapter;
}

// BT.709 limited range: white, black and the primaries as the standard gives them.
TEST(VideoFrameTest, FlatColoursHaveTheirStandardValues) {
  struct Case {
    DacEntry colour;
    uint8_t y, u, v;
  };
  const Case cases[] = {{{63, 63, 63}, 235, 128, 128},
                        {{0, 0, 0}, 16, 128, 128},
                        {{63, 0, 0}, 63, 102, 240},
                        {{0, 63, 0}, 173, 42, 26},
                        {{0, 0, 63}, 32, 240, 118}};
  for (const Case& c : cases) {
    PictureStore adapter;
    adapter.dac[0] = c.colour;
    std::vector<uint8_t> out;
    YuvFrame(adapter, kMatrixBt709, 640, 400, Chroma::k420, out);
    const Planes p{640, 400, 200, out};
    EXPECT_EQ(p.Y(17, 33), c.y);
    EXPECT_EQ(p.U(100, 150), c.u);
    EXPECT_EQ(p.V(319, 199), c.v);
  }
}

// At five times the width every fifth chroma sample covers two pixels: it
// is their mean, and its neighbours are each one pixel's own.
TEST(VideoFrameTest, ChromaIsTheMeanOfThePixelsItCovers) {
  PictureStore adapter;
  adapter.dac[1] = {63, 0, 0};
  adapter.dac[2] = {0, 0, 63};
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row = static_cast<size_t>(y) * kScreenWidth;
    adapter.vga[row] = 1;
    adapter.vga[row + 1] = 2;
  }
  std::vector<uint8_t> out;
  YuvFrame(adapter, kMatrixBt709, 1600, 1200, Chroma::k420, out);
  const Planes p{1600, 1200, 600, out};
  EXPECT_EQ(p.U(1, 0), 102);    // columns 2 and 3: red
  EXPECT_EQ(p.U(2, 0), 171);    // columns 4 and 5: red and blue, (102.3 + 240) / 2
  EXPECT_EQ(p.U(3, 0), 240);    // columns 6 and 7: blue
  EXPECT_EQ(p.V(2, 599), 179);  // (239.9 + 118.2) / 2
}

// The 4:2:2 frame of 200 rows, each row repeated six times and each chroma
// row three (what ffmpeg's neighbour scaler makes of it), is the 4:2:0
// frame of 1200 rows made here; at a height that is no multiple of 200 the
// rows are those of the PNG picture enlarged.
TEST(VideoFrameTest, RowsRepeatedGiveTheFullHeightFrame) {
  const PictureStore adapter = RandomPicture(14);
  std::vector<uint8_t> small, full;
  YuvFrame(adapter, kMatrixBt709, 1600, 200, Chroma::k422, small);
  YuvFrame(adapter, kMatrixBt709, 1600, 1200, Chroma::k420, full);
  const Planes s{1600, 200, 200, small};
  const Planes f{1600, 1200, 600, full};
  for (int r = 0; r < 1200; ++r) {
    for (int x = 0; x < 1600; ++x) ASSERT_EQ(f.Y(x, r), s.Y(x, r / 6)) << x << ", " << r;
  }
  for (int j = 0; j < 600; ++j) {
    for (int c = 0; c < 800; ++c) {
      ASSERT_EQ(f.U(c, j), s.U(c, j / 3)) << c << ", " << j;
      ASSERT_EQ(f.V(c, j), s.V(c, j / 3)) << c << ", " << j;
    }
  }

  std::vector<uint8_t> odd, rows, rgb;
  YuvFrame(adapter, kMatrixBt709, 320, 240, Chroma::k420, odd);
  YuvFrame(adapter, kMatrixBt709, 320, 200, Chroma::k422, rows);
  RgbRows(adapter, 320, 240, rgb);
  const Planes o{320, 240, 120, odd};
  const Planes each{320, 200, 200, rows};
  for (int r = 0; r < 240; ++r) {
    const int source = r * 200 / 240;
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(o.Y(x, r), each.Y(x, source)) << x << ", " << r;
      const auto column = static_cast<size_t>(x);
      const DacEntry shown = adapter.dac[adapter.vga[static_cast<size_t>(source) * 320 + column]];
      const size_t at = (static_cast<size_t>(r) * 320 + column) * 3;
      ASSERT_EQ(rgb[at], Component8(shown.red)) << x << ", " << r;
      ASSERT_EQ(rgb[at + 1], Component8(shown.green)) << x << ", " << r;
      ASSERT_EQ(rgb[at + 2], Component8(shown.blue)) << x << ", " << r;
    }
  }
}

}  // namespace
}  // namespace nordax
