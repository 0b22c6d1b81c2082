#include "credits/displacement.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/row_kernels.h"
#include "base/stage.h"
#include "base/transpose.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kImageRows = kScreenHeight - 1;  // the column passes see rows 0 to 198
constexpr uint8_t kOffImage = 1;               // WarpPanel's colour where the image moved away

// The shifts of one call: the running angle moves on by `step` (modulo
// 65536) before each row and then before each column, and an angle a stands
// for a / 57.3 radians.
struct Shifts {
  std::array<int, kScreenHeight> rows;
  std::array<int, kWidth> columns;
  int largestColumn = 0;  // the largest |t|
};

Shifts ComputeShifts(AngleWaves& waves, uint8_t step, uint8_t amplitude, uint16_t angle) {
  Shifts shifts;
  uint16_t a = angle;
  for (int& s : shifts.rows) {
    a = static_cast<uint16_t>(a + step);
    s = waves.SinShift(a, amplitude);
  }
  for (int& t : shifts.columns) {
    a = static_cast<uint16_t>(a + step);
    t = waves.CosShift(a, amplitude);
    const int size = t < 0 ? -t : t;
    if (size > shifts.largestColumn) shifts.largestColumn = size;
  }
  return shifts;
}

// The non-negative remainder.
int Wrap(int value, int count) {
  const int r = value % count;
  return r < 0 ? r + count : r;
}

// to(x) := from(x + s) where 0 <= x + s <= 319, else colour 1.
void ShiftRowOrFill(uint8_t* to, const uint8_t* from, int s) {
  if (s >= kWidth || s <= -kWidth) {
    FillBytes(to, kOffImage, kWidth);
  } else if (s >= 0) {
    CopyBytes(to, from + s, kWidth - s);
    FillBytes(to + kWidth - s, kOffImage, s);
  } else {
    FillBytes(to, kOffImage, -s);
    CopyBytes(to - s, from, kWidth + s);
  }
}

// to(x) := from((x + s) modulo 320).
void RotateRow(uint8_t* to, const uint8_t* from, int s) {
  const int m = Wrap(s, kWidth);
  CopyBytes(to, from + m, kWidth - m);
  CopyBytes(to + kWidth - m, from, m);
}

// The column pass by tiles: the source rows turned into one row per column
// (rows -pad to 199 + pad of the source, padded to whole tiles), each such
// column read from its own shift t and turned back into the result's rows.
template <class Source>
void ShiftColumnsByTiles(Screen& to, const Source& source, const Shifts& shifts,
                         std::vector<uint8_t>& room) {
  const int pad = shifts.largestColumn;
  const int span = (kScreenHeight + 2 * pad + kTile - 1) / kTile * kTile;
  const int stride = span + kTile;  // a tile read from pad + t + y0 may reach 15 past
  room.resize(static_cast<size_t>(kWidth) * stride);
  uint8_t* columns = room.data();
  const uint8_t* rows[kTile];
  for (int r0 = 0; r0 < span; r0 += kTile) {
    for (int i = 0; i < kTile; ++i) rows[i] = source.Row(r0 + i - pad);
    TransposeStrip(rows, kWidth / kTile, kTile, columns + r0, stride, kTile * stride);
  }
  // Down each strip of 16 columns, the whole tiles, then the last band of
  // rows, which is shorter than a tile.
  constexpr int kWholeBands = kScreenHeight / kTile;
  constexpr int kLastBand = kWholeBands * kTile;
  for (int x0 = 0; x0 < kWidth; x0 += kTile) {
    for (int i = 0; i < kTile; ++i) {
      rows[i] = columns + (x0 + i) * stride + pad + shifts.columns[x0 + i];
    }
    TransposeStrip(rows, kWholeBands, kTile, &to[x0], kWidth, kTile * kWidth);
    for (int i = 0; i < kTile; ++i) rows[i] += kLastBand;
    uint8_t tile[kTile * kTile];
    TransposeTile(rows, tile, kTile);
    for (int r = 0; kLastBand + r < kScreenHeight; ++r) {
      std::memcpy(&to[(kLastBand + r) * kWidth + x0], tile + r * kTile, kTile);
    }
  }
}

// to(x, y) := source.Row(y + t[x])[x] for every pixel, where source.Row(r)
// is the row the pass takes for row number r (any r from -|t| to 199 + |t|).
// Columns whose t is the same side by side make runs that move as whole
// pieces of rows; where the runs are short (a steep wave) it is cheaper to
// turn the image by tiles with vector shuffles, or without them to fetch
// pixel by pixel from a padded copy in which every such row exists.
template <class Source>
void ShiftColumns(Screen& to, const Source& source, const Shifts& shifts,
                  std::vector<uint8_t>& room) {
  struct Run {
    int x0;
    int length;
    int t;
  };
  std::array<Run, kWidth> runs;
  int count = 0;
  for (int x = 0; x < kWidth; ++x) {
    const int t = shifts.columns[x];
    if (count > 0 && runs[count - 1].t == t) {
      ++runs[count - 1].length;
    } else {
      runs[count++] = Run{x, 1, t};
    }
  }
  if (count * 8 < kWidth * 3) {
    // Run by run, down a band of rows at a time (so that the band stays in
    // the cache). A run moves 16 bytes at a time, and what a piece writes
    // past the run's end, in the same row, the runs after it overwrite; a
    // run whose pieces would reach past the row moves exactly.
    constexpr int kBand = 20;
    static_assert(kScreenHeight % kBand == 0);
    for (int band = 0; band < kScreenHeight; band += kBand) {
      for (int r = 0; r < count; ++r) {
        const Run& run = runs[r];
        const int pieces = (run.length + 15) / 16;
        const bool spills = run.x0 + 16 * pieces <= kWidth;
        for (int y = band; y < band + kBand; ++y) {
          uint8_t* out = &to[y * kWidth + run.x0];
          const uint8_t* in = source.Row(y + run.t) + run.x0;
          if (spills) {
            for (int k = 0; k < pieces; ++k) std::memcpy(out + 16 * k, in + 16 * k, 16);
          } else {
            CopyBytes(out, in, run.length);
          }
        }
      }
    }
    return;
  }
#ifdef NORDAX_HAVE_HIGHWAY
  ShiftColumnsByTiles(to, source, shifts, room);
  return;
#endif
  const int pad = shifts.largestColumn;
  room.resize(static_cast<size_t>(kScreenHeight + 2 * pad) * kWidth);
  uint8_t* padded = room.data() + pad * kWidth;  // row 0
  for (int r = -pad; r < kScreenHeight + pad; ++r) {
    CopyBlocks(padded + r * kWidth, source.Row(r), kWidth);
  }
  std::array<int, kWidth> offsets;
  for (int x = 0; x < kWidth; ++x) offsets[x] = shifts.columns[x] * kWidth + x;
  for (int y = 0; y < kScreenHeight; ++y) {
    uint8_t* out = &to[y * kWidth];
    const uint8_t* in = padded + y * kWidth;
    for (int x = 0; x < kWidth; ++x) out[x] = in[offsets[x]];
  }
}

// WarpPanel's column source: rows 0 to 198 of the shift screen, colour 1
// beyond them (row 199 too).
struct ImageOrOffImage {
  const Screen& image;
  const uint8_t* offImage;  // a row of colour 1
  const uint8_t* Row(int r) const {
    return r >= 0 && r < kImageRows ? &image[r * kWidth] : offImage;
  }
};

// RippleBackScreen's: rows 0 to 198 of the panel screen, wrapping around.
// Its shifts are below 199, so a run's row lies within one turn either
// side; only the tiles' padding may reach further.
struct WrappedImage {
  const Screen& image;
  const uint8_t* Row(int r) const {
    if (r < 0) {
      r += kImageRows;
    } else if (r >= kImageRows) {
      r -= kImageRows;
    }
    if (r < 0 || r >= kImageRows) r = Wrap(r, kImageRows);
    return &image[r * kWidth];
  }
};

constexpr struct OffImageRow {
  std::array<uint8_t, kWidth> bytes;
  constexpr OffImageRow() : bytes() {
    for (uint8_t& b : bytes) b = kOffImage;
  }
} kOffImageRow;

}  // namespace

void WarpPanel(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  const Screen& panel = PanelScreen(stage);
  Screen& shift = ShiftScreen(stage);
  const Shifts shifts = ComputeShifts(stage.scratch.waves, step, amplitude, angle);
  // Colour 1 (black in the panel's palette) fills wherever the wave has moved
  // the image away.
  for (int y = 0; y < kScreenHeight; ++y) {
    ShiftRowOrFill(&shift[y * kWidth], &panel[y * kWidth], shifts.rows[y]);
  }
  // Rows 0 to 198 are the image here: row 199 of the shift screen is never
  // read, so row 199 of the result is colour 1 wherever t >= 0.
  ShiftColumns(stage.backScreen, ImageOrOffImage{shift, kOffImageRow.bytes.data()}, shifts,
               stage.scratch.rows);
}

void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
  // Deliberate change: an amplitude of 199 or more shifted columns
  // beyond the screen; the show passes 5, and a larger one does nothing.
  if (amplitude >= kMaxRippleAmplitude) return;
  Screen& back = stage.backScreen;
  Screen& scratch = PanelScreen(stage);
  const Shifts shifts = ComputeShifts(stage.scratch.waves, step, amplitude, angle);
  // Columns wrap around: what leaves on one side enters on the other.
  for (int y = 0; y < kScreenHeight; ++y) {
    RotateRow(&scratch[y * kWidth], &back[y * kWidth], shifts.rows[y]);
  }
  // Rows wrap within rows 0 to 198, so row 199 always gets the source row
  // that row 0 gets.
  ShiftColumns(back, WrappedImage{scratch}, shifts, stage.scratch.rows);
}

}  // namespace nordax
