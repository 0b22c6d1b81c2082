#include "credits/displacement.h"

#include <array>
#include <cstring>
#include <vector>

#include "kernels/row_blend.h"
#include "kernels/row_kernels.h"
#include "kernels/transpose.h"
#include "machine/stage.h"

namespace nordax {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kImageRows = kScreenHeight - 1;  // the column passes see rows 0 to 198
constexpr uint8_t kOffImage = 1;               // WarpPanel's colour where the image moved away

// The shifts of one call: the running angle moves on by `step` (modulo
// 65536) before each row and then before each column, and an angle a stands
// for a / 57.3 radians.
using Shifts = WaveShifts;

void FindLargestColumn(Shifts& shifts) {
  shifts.largestColumn = 0;
  for (int t : shifts.columns) {
    const int size = t < 0 ? -t : t;
    if (size > shifts.largestColumn) shifts.largestColumn = size;
  }
}

// The k-th angle of a call (k from 1 to 520) is angle + k x step; rows take
// the sines of the first 200, columns the cosines of the rest. A call with
// step 1 at the last call's step and amplitude, whose angle is d on from the
// last one's (every frame of the show is, by 4), finds its k-th angle as the
// last call's (k + d)-th, so all but the last d of each kind are the last
// call's shifts moved down.
const Shifts& ComputeShifts(PassScratch& scratch, uint8_t step, uint8_t amplitude, uint16_t angle) {
  Shifts& shifts = scratch.shifts;
  bool reusable = shifts.valid && step == 1 && shifts.step == 1 && amplitude == shifts.amplitude;
  const int d = static_cast<uint16_t>(angle - shifts.angle);
  if (d >= kScreenHeight) reusable = false;
  const int keptRows = reusable ? kScreenHeight - d : 0;
  const int keptColumns = reusable ? kWidth - d : 0;
  std::memmove(shifts.rows.data(), shifts.rows.data() + d,
               sizeof(int) * static_cast<size_t>(keptRows));
  std::memmove(shifts.columns.data(), shifts.columns.data() + d,
               sizeof(int) * static_cast<size_t>(keptColumns));
  for (int y = keptRows; y < kScreenHeight; ++y) {
    shifts.rows[y] =
        scratch.waves.SinShift(static_cast<uint16_t>(angle + (y + 1) * step), amplitude);
  }
  for (int x = keptColumns; x < kWidth; ++x) {
    shifts.columns[x] = scratch.waves.CosShift(
        static_cast<uint16_t>(angle + (kScreenHeight + x + 1) * step), amplitude);
  }
  FindLargestColumn(shifts);
  shifts.valid = true;
  shifts.step = step;
  shifts.amplitude = amplitude;
  shifts.angle = angle;
  return shifts;
}

// The non-negative remainder.
int Wrap(int value, int count) {
  const int r = value % count;
  return r < 0 ? r + count : r;
}

// to(x) := from(x + s) where 0 <= x + s <= 319, else colour 1.
inline void ShiftRowOrFill(uint8_t* to, const uint8_t* from, int s) {
  if (s >= kWidth || s <= -kWidth) {
    FillBytes(to, kOffImage, kWidth);
  } else if (s >= 0) {
    CopyWide(to, from + s, kWidth - s);
    FillBytes(to + kWidth - s, kOffImage, s);
  } else {
    FillBytes(to, kOffImage, -s);
    CopyWide(to - s, from, kWidth + s);
  }
}

// to(x) := from((x + s) modulo 320): the row from column m on, then its
// first m columns. A piece shorter than a block moves as a whole block,
// reading on into the next source row and writing on into the next result
// row, which its own turn then rewrites: so not for the last row.
inline void RotateRow(uint8_t* to, const uint8_t* from, int s, bool last) {
  const int m = Wrap(s, kWidth);
  const auto piece = [last](uint8_t* t, const uint8_t* f, int n) {
    if (n >= kBlock) {
      CopyWide(t, f, n);
    } else if (last) {
      CopyBytes(t, f, n);
    } else if (n > 0) {
      MoveBlock(t, f);
    }
  };
  piece(to, from + m, kWidth - m);
  piece(to + kWidth - m, from, m);
}

// The row passes, each row by its own shift.
NORDAX_ROW_KERNEL void ShiftRowsOrFill(uint8_t* to, const uint8_t* from, const int* s) {
  for (int y = 0; y < kScreenHeight; ++y) ShiftRowOrFill(to + y * kWidth, from + y * kWidth, s[y]);
}
NORDAX_ROW_KERNEL void RotateRows(uint8_t* to, const uint8_t* from, const int* s) {
  for (int y = 0; y < kScreenHeight; ++y) {
    RotateRow(to + y * kWidth, from + y * kWidth, s[y], y == kScreenHeight - 1);
  }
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
    bool oneRow = true;  // as WarpPanel's bands off the image are
    for (int i = 0; i < kTile; ++i) {
      rows[i] = source.Row(r0 + i - pad);
      oneRow = oneRow && rows[i] == rows[0];
    }
    if (oneRow) {
      for (int x = 0; x < kWidth; ++x) std::memset(columns + x * stride + r0, rows[0][x], kTile);
    } else {
      TransposeStrip(rows, kWidth / kTile, kTile, columns + r0, stride, kTile * stride);
    }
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

// The columns' shifts as a blend plan: for each block of columns its
// distinct shifts (`own`, in the order met), each also the index of a shift
// in `distinct`.
struct ColumnPlan {
  BlendPlan plan;
  std::array<std::array<int, kBlendBlock>, kBlendBlocks> own;
  std::array<int, kWidth> distinct;
  int count = 0;
};

// Finds each block's distinct shifts (met in runs: a new one differs from
// the column before it) and gives their number summed over the blocks, or
// stops with a number above `most` once it is sure to exceed it.
int CountBlockShifts(ColumnPlan& cp, const Shifts& shifts, int most) {
  int entries = 0;
  for (int b = 0; b < kBlendBlocks; ++b) {
    BlendPlan::Block& block = cp.plan.blocks[b];
    const int* t = &shifts.columns[b * kBlendBlock];
    int* own = cp.own[b].data();
    block.count = 0;
    for (int x = 0; x < kBlendBlock; ++x) {
      if (x > 0 && t[x] == t[x - 1]) continue;
      int k = 0;
      while (k < block.count && own[k] != t[x]) ++k;
      if (k == block.count) own[block.count++] = t[x];
    }
    entries += block.count;
    if (entries > most) return entries;
  }
  return entries;
}

// The sources and masks of the blocks whose shifts CountBlockShifts found.
void PlanColumns(ColumnPlan& cp, const Shifts& shifts) {
  std::array<int16_t, 2 * 255 + 1> indexOf;  // of each possible shift, -1 until met
  indexOf.fill(-1);
  for (int b = 0; b < kBlendBlocks; ++b) {
    BlendPlan::Block& block = cp.plan.blocks[b];
    const int* t = &shifts.columns[b * kBlendBlock];
    for (int k = 0; k < block.count; ++k) {
      const int shift = cp.own[b][k];
      int16_t& index = indexOf[shift + 255];
      if (index < 0) {
        index = static_cast<int16_t>(cp.count);
        cp.distinct[cp.count++] = shift;
      }
      block.source[k] = index;
      uint8_t* mask = block.mask[k].data();
      for (int x = 0; x < kBlendBlock; ++x) mask[x] = t[x] == shift ? 0xFF : 0;
    }
  }
}

// to(x, y) := source.Row(y + t[x])[x] for every pixel, where source.Row(r)
// is the row the pass takes for row number r (any r from -|t| to 199 + |t|).
// A gentle wave has few distinct shifts in a block of columns: each result
// row is then a few source rows blended by the blocks' column masks. Where
// the wave is steep it is cheaper to turn the image by tiles with vector
// shuffles, or without them to fetch pixel by pixel from a padded copy in
// which every such row exists.
template <class Source>
void ShiftColumns(Screen& to, const Source& source, const Shifts& shifts,
                  std::vector<uint8_t>& room) {
  ColumnPlan cp;
  constexpr int kMostEntries = 4 * kBlendBlocks;  // beyond that, tiles are cheaper
  if (CountBlockShifts(cp, shifts, kMostEntries) <= kMostEntries) {
    PlanColumns(cp, shifts);
    // Rows whose every source row lies within the image take them straight
    // from it; only the rows near its edges ask the source for theirs.
    const int first = shifts.largestColumn;
    const int last = kImageRows - 1 - shifts.largestColumn;
    if (first <= last) {
      std::array<int, kWidth> offsets;
      for (int i = 0; i < cp.count; ++i) offsets[i] = cp.distinct[i] * kWidth;
      BlendRowsAt(to.data(), source.image.data(), first, last, offsets.data(), cp.plan);
    }
    std::vector<const uint8_t*> sources;
    const auto blendAsking = [&](int y0, int y1) {  // rows y0 to y1 - 1
      if (y0 >= y1) return;
      const auto perRow = static_cast<size_t>(cp.count);
      sources.resize(static_cast<size_t>(y1 - y0) * perRow);
      for (int y = y0; y < y1; ++y) {
        for (int i = 0; i < cp.count; ++i) {
          sources[static_cast<size_t>(y - y0) * perRow + static_cast<size_t>(i)] =
              source.Row(y + cp.distinct[i]);
        }
      }
      BlendRows(&to[y0 * kWidth], y1 - y0, sources.data(), cp.count, cp.plan);
    };
    if (first <= last) {
      blendAsking(0, first);
      blendAsking(last + 1, kScreenHeight);
    } else {
      blendAsking(0, kScreenHeight);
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
  const Shifts& shifts = ComputeShifts(stage.scratch, step, amplitude, angle);
  // Colour 1 (black in the panel's palette) fills wherever the wave has moved
  // the image away.
  ShiftRowsOrFill(shift.data(), panel.data(), shifts.rows.data());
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
  const Shifts& shifts = ComputeShifts(stage.scratch, step, amplitude, angle);
  // Columns wrap around: what leaves on one side enters on the other.
  RotateRows(scratch.data(), back.data(), shifts.rows.data());
  // Rows wrap within rows 0 to 198, so row 199 always gets the source row
  // that row 0 gets.
  ShiftColumns(back, WrappedImage{scratch}, shifts, stage.scratch.rows);
}

}  // namespace nordax
