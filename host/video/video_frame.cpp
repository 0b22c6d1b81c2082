/*
 * Converts pictures into the raw frame layouts piped to ffmpeg: planar YUV, packed RGB, or indices
 * followed by a palette. Palette pictures are converted one register at a time, then enlarged by
 * table lookup, and output rows that show the same source row are copied from the one above. The
 * functions taking ARGB expect pixels already at the output size and convert them without scaling.
 * Each function sizes `out` itself, so a caller can reuse one buffer for frame after frame.
 */
#include "host/video/video_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace nordax {
namespace {

using Rgb = std::array<uint8_t, 3>;

std::array<Rgb, 256> RgbOf(const Picture& picture) {
  std::array<Rgb, 256> rgb{};
  for (size_t i = 0; i < 256; ++i) {
    rgb[i] = {static_cast<uint8_t>(Component8(picture.palette[i].red)),
              static_cast<uint8_t>(Component8(picture.palette[i].green)),
              static_cast<uint8_t>(Component8(picture.palette[i].blue))};
  }
  return rgb;
}

// One register in limited-range YUV: Y as a byte, U and V in 1/256 steps so
// that the mean of four rounds once.
struct Yuv {
  uint8_t y;
  int32_t u256;
  int32_t v256;
};

// Luma spans 16 to 235 and chroma 16 to 240 around 128. Full blue, for example, has b - luma = 1 -
// kb, so u is 128 + 112 = 240, stored as 61440. The chroma is left unrounded to a byte here
// because Mean4 does that after averaging.
Yuv YuvOfRgb(const Rgb& rgb, YuvMatrix m) {
  const double kg = 1.0 - m.kr - m.kb;
  const double r = rgb[0] / 255.0;
  const double g = rgb[1] / 255.0;
  const double b = rgb[2] / 255.0;
  const double luma = m.kr * r + kg * g + m.kb * b;
  const double u = 128.0 + 224.0 * (b - luma) / (2.0 * (1.0 - m.kb));
  const double v = 128.0 + 224.0 * (r - luma) / (2.0 * (1.0 - m.kr));
  return {static_cast<uint8_t>(std::lround(16.0 + 219.0 * luma)),
          static_cast<int32_t>(std::lround(u * 256.0)),
          static_cast<int32_t>(std::lround(v * 256.0))};
}

std::array<Yuv, 256> YuvOf(const Picture& picture, YuvMatrix m) {
  std::array<Yuv, 256> yuv{};
  const auto rgb = RgbOf(picture);
  for (size_t i = 0; i < 256; ++i) yuv[i] = YuvOfRgb(rgb[i], m);
  return yuv;
}

Rgb RgbOfArgb(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
          static_cast<uint8_t>(argb)};
}

const uint8_t* SourceRow(const Picture& picture, int row) {
  return picture.pixels + static_cast<size_t>(row) * kScreenWidth;
}

// The source column of every output column.
std::vector<uint16_t> Columns(int width) {
  // Rounding down keeps each entry below kScreenWidth: at width 1600, output columns 5 to 9 all
  // show source column 1.
  std::vector<uint16_t> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[static_cast<size_t>(x)] = static_cast<uint16_t>(x * kScreenWidth / width);
  return columns;
}

// Each pixel through `table`, the rows enlarged by `columns` and to `rows`
// rows, row r showing row r * 200 / rows; a row that shows the same one as
// the row above is copied from it.
void MapRows(const Picture& picture, const std::array<uint8_t, 256>& table,
             const std::vector<uint16_t>& columns, int rows, uint8_t* out) {
  const size_t w = columns.size();
  int built = -1;
  for (int r = 0; r < rows; ++r) {
    uint8_t* row = out + static_cast<size_t>(r) * w;
    const int source = r * kScreenHeight / rows;
    // Source rows never go backwards as r grows, so comparing with the last one built is enough.
    // `built` starts at -1, which no row matches, so row 0 is always built and `row - w` stays
    // inside the buffer.
    if (source == built) {
      std::memcpy(row, row - w, w);
      continue;
    }
    const uint8_t* pixels = SourceRow(picture, source);
    for (size_t x = 0; x < w; ++x) row[x] = table[pixels[columns[x]]];
    built = source;
  }
}

// The mean of four values in 1/256 steps, as a byte.
uint8_t Mean4(int32_t sum256) {
  // The sum is 1024 times the mean, so adding 512 rounds to nearest: four neutral samples of 32768
  // give 131584 >> 10 = 128.
  return static_cast<uint8_t>((sum256 + 512) >> 10);
}

}  // namespace

void YuvFrame(const Picture& picture, YuvMatrix matrix, int width, int rows, Chroma chroma,
              std::vector<uint8_t>& out) {
  const auto yuv = YuvOf(picture, matrix);
  const auto columns = Columns(width);
  const size_t w = static_cast<size_t>(width);
  // Halving rounds down, so an odd width gets no chroma sample for its last column; 4:2:0 does the
  // same with an odd last row.
  const size_t cw = w / 2;
  const int rows_per_chroma = chroma == Chroma::k420 ? 2 : 1;
  const size_t ch = static_cast<size_t>(rows / rows_per_chroma);
  // The three planes lie end to end without padding: all luma, then U, then V.
  out.resize(w * static_cast<size_t>(rows) + 2 * cw * ch);
  uint8_t* luma = out.data();
  uint8_t* u_plane = luma + w * static_cast<size_t>(rows);
  uint8_t* v_plane = u_plane + cw * ch;

  std::array<uint8_t, 256> y{};
  for (size_t i = 0; i < 256; ++i) y[i] = yuv[i].y;
  MapRows(picture, y, columns, rows, luma);

  // Each chroma sample covers two columns of its first and of its last row.
  int built_top = -1;
  int built_bottom = -1;
  for (size_t j = 0; j < ch; ++j) {
    uint8_t* u = u_plane + j * cw;
    uint8_t* v = v_plane + j * cw;
    const int first_row = static_cast<int>(j) * rows_per_chroma;
    const int top = first_row * kScreenHeight / rows;
    // In 4:2:0 a sample can straddle two source rows: at 720 rows, j = 5 covers rows 10 and 11,
    // which show source rows 2 and 3. In 4:2:2 top and bottom are the same row.
    const int bottom = (first_row + rows_per_chroma - 1) * kScreenHeight / rows;
    // Both rows have to match, since a sample with the same top may still blend in a different
    // bottom.
    if (top == built_top && bottom == built_bottom) {
      std::memcpy(u, u - cw, cw);
      std::memcpy(v, v - cw, cw);
      continue;
    }
    const uint8_t* upper = SourceRow(picture, top);
    const uint8_t* lower = SourceRow(picture, bottom);
    for (size_t c = 0; c < cw; ++c) {
      const uint16_t left = columns[2 * c];
      const uint16_t right = columns[2 * c + 1];
      const Yuv& a = yuv[upper[left]];
      const Yuv& b = yuv[upper[right]];
      const Yuv& d = yuv[lower[left]];
      const Yuv& e = yuv[lower[right]];
      // In 4:2:2 upper and lower are one row, so each pixel counts twice and the result is the
      // mean of two.
      u[c] = Mean4(a.u256 + b.u256 + d.u256 + e.u256);
      v[c] = Mean4(a.v256 + b.v256 + d.v256 + e.v256);
    }
    built_top = top;
    built_bottom = bottom;
  }
}

void RgbRows(const Picture& picture, int width, int rows, std::vector<uint8_t>& out) {
  const auto rgb = RgbOf(picture);
  const auto columns = Columns(width);
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  out.resize(row_bytes * static_cast<size_t>(rows));
  int built = -1;
  for (int r = 0; r < rows; ++r) {
    uint8_t* at = out.data() + static_cast<size_t>(r) * row_bytes;
    const int source = r * kScreenHeight / rows;
    if (source == built) {
      // The row above is already coloured and widened, so a repeated source row costs one copy;
      // the first row is always built, as `built` starts at -1.
      std::memcpy(at, at - row_bytes, row_bytes);
      continue;
    }
    const uint8_t* pixels = SourceRow(picture, source);
    for (const uint16_t x : columns) {
      std::memcpy(at, rgb[pixels[x]].data(), 3);
      at += 3;
    }
    built = source;
  }
}

void IndexedFrame(const Picture& picture, int width, int height, std::vector<uint8_t>& out) {
  const auto rgb = RgbOf(picture);
  const size_t w = static_cast<size_t>(width);
  const size_t picture_bytes = w * static_cast<size_t>(height);
  // The palette of 256 four-byte entries follows the pixels directly.
  out.resize(picture_bytes + 256 * 4);
  // ffmpeg's GIF encoder mixes up the pixels of palette entries that repeat
  // a colour.
  std::array<uint8_t, 256> index{};
  for (size_t i = 0; i < 256; ++i) {
    index[i] = static_cast<uint8_t>(i);
    for (size_t j = 0; j < i; ++j) {
      // Pixels move to the first entry with their colour: if registers 3 and 7 are equal, both are
      // written as 3. The palette below keeps all 256 entries, so the picture looks the same.
      if (rgb[j] == rgb[i]) {
        index[i] = static_cast<uint8_t>(j);
        break;
      }
    }
  }
  MapRows(picture, index, Columns(width), height, out.data());
  for (size_t i = 0; i < 256; ++i) {
    const uint32_t argb =
        0xff000000u | uint32_t{rgb[i][0]} << 16 | uint32_t{rgb[i][1]} << 8 | uint32_t{rgb[i][2]};
    // Copied as bytes because the palette's offset need not be a multiple of 4. The entry keeps
    // the machine's byte order, which is B, G, R, A on a little-endian one.
    std::memcpy(out.data() + picture_bytes + 4 * i, &argb, 4);
  }
}

// `argb` has to hold at least width * rows pixels, row after row with no gap.
void YuvFromArgb(std::span<const uint32_t> argb, YuvMatrix matrix, int width, int rows,
                 Chroma chroma, std::vector<uint8_t>& out) {
  const size_t w = static_cast<size_t>(width);
  const size_t cw = w / 2;
  const size_t rows_per_chroma = chroma == Chroma::k420 ? 2 : 1;
  const size_t ch = static_cast<size_t>(rows) / rows_per_chroma;
  out.resize(w * static_cast<size_t>(rows) + 2 * cw * ch);
  uint8_t* luma = out.data();
  uint8_t* u_plane = luma + w * static_cast<size_t>(rows);
  uint8_t* v_plane = u_plane + cw * ch;
  // The text mode has a few colours: each is reckoned once.
  uint32_t last = 0;
  // Has to be the conversion of `last`: a picture that begins with black uses it without
  // converting anything.
  Yuv last_yuv = YuvOfRgb(RgbOfArgb(0), matrix);
  auto yuv_at = [&](size_t x, size_t y) {
    // Alpha is masked off so that it neither defeats the match with `last` nor affects the colour.
    const uint32_t pixel = argb[y * w + x] & 0xffffffu;
    if (pixel != last) {
      last = pixel;
      last_yuv = YuvOfRgb(RgbOfArgb(pixel), matrix);
    }
    // Returned by value, since the chroma loop holds four results at once and each call may
    // replace last_yuv.
    return last_yuv;
  };
  for (size_t y = 0; y < static_cast<size_t>(rows); ++y) {
    for (size_t x = 0; x < w; ++x) luma[y * w + x] = yuv_at(x, y).y;
  }
  for (size_t j = 0; j < ch; ++j) {
    const size_t top = j * rows_per_chroma;
    // For 4:2:0, j = 3 averages rows 6 and 7; for 4:2:2 bottom equals top, and each of the two
    // pixels is counted twice.
    const size_t bottom = top + rows_per_chroma - 1;
    for (size_t c = 0; c < cw; ++c) {
      const Yuv a = yuv_at(2 * c, top), b = yuv_at(2 * c + 1, top);
      const Yuv d = yuv_at(2 * c, bottom), e = yuv_at(2 * c + 1, bottom);
      u_plane[j * cw + c] = Mean4(a.u256 + b.u256 + d.u256 + e.u256);
      v_plane[j * cw + c] = Mean4(a.v256 + b.v256 + d.v256 + e.v256);
    }
  }
}

void RgbFromArgb(std::span<const uint32_t> argb, std::vector<uint8_t>& out) {
  out.resize(argb.size() * 3);
  uint8_t* at = out.data();
  for (const uint32_t pixel : argb) {
    const Rgb rgb = RgbOfArgb(pixel);
    std::memcpy(at, rgb.data(), 3);
    at += 3;
  }
}

// Builds the palette from the pixels themselves, giving each new colour the next index in order of
// first appearance. Entries left over stay opaque black.
void IndexedFromArgb(std::span<const uint32_t> argb, std::vector<uint8_t>& out) {
  out.assign(argb.size() + 256 * 4, 0);
  std::array<uint32_t, 256> colours;
  colours.fill(0xff000000u);
  size_t used = 0;
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t pixel = 0xff000000u | argb[i];
    size_t k = 0;
    while (k < used && colours[k] != pixel) ++k;
    // The search covers only the entries in use, so black pixels also get an entry of their own.
    // Once 256 are taken, a further colour is not added, k stays at 256, and the pixel is written
    // as index 255.
    if (k == used && used < colours.size()) colours[used++] = pixel;
    out[i] = static_cast<uint8_t>(std::min(k, colours.size() - 1));
  }
  std::memcpy(out.data() + argb.size(), colours.data(), 256 * 4);
}

}  // namespace nordax
