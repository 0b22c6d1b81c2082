#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// The luma weights of a YUV matrix: BT.709 for HD pictures, BT.601 where a
// player guesses it from a small size.
struct YuvMatrix {
  double kr;
  double kb;
};
constexpr YuvMatrix kMatrixBt709{0.2126, 0.0722};
constexpr YuvMatrix kMatrixBt601{0.299, 0.114};

// The frames ffmpeg reads, every one enlarged by nearest neighbour: output
// row r shows row r * 200 / height, column x shows column x * 320 / width.

// Planar YUV of width x rows, limited range, in `matrix`: the Y plane, then
// U, then V, each half the width and, in 4:2:0, half the rows, in 4:2:2 all
// of them. Each chroma sample is the mean of the pixels it covers, so a
// colour edge inside a pair of columns (every fifth column at 5 times the
// width) is not smeared further. 4:2:2 at 200 rows is for ffmpeg to repeat
// the rows an even number of times each, which makes the 4:2:0 picture of
// that height exactly.
enum class Chroma { k420, k422 };
void YuvFrame(const Picture& picture, YuvMatrix matrix, int width, int rows, Chroma chroma,
              std::vector<uint8_t>& out);

// Red, green, blue of `width` columns and `rows` rows (ffmpeg repeats the
// rows where the video's height is a whole multiple of them).
void RgbRows(const Picture& picture, int width, int rows, std::vector<uint8_t>& out);

// GIF's frame: width x height palette indices, one index for all registers
// of one colour, then the palette as 256 native-endian words 0xAARRGGBB, so
// that each frame keeps its exact colours.
void IndexedFrame(const Picture& picture, int width, int height, std::vector<uint8_t>& out);

// The same three from a picture already at the size sent (the text mode,
// scaled sharply as the window scales it): 0xAARRGGBB pixels, `width` x
// `rows`. Its few colours each take one index of the GIF's palette.
void YuvFromArgb(std::span<const uint32_t> argb, YuvMatrix matrix, int width, int rows,
                 Chroma chroma, std::vector<uint8_t>& out);
void RgbFromArgb(std::span<const uint32_t> argb, std::vector<uint8_t>& out);
void IndexedFromArgb(std::span<const uint32_t> argb, std::vector<uint8_t>& out);

}  // namespace nordax
