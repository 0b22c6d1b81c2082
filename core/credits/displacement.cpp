#include "credits/displacement.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/row_kernels.h"
#include "base/stage.h"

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

// The image the column pass reads, with `pad` rows added above and below
// (rows -pad to 199 + pad), so that every source row y + t exists; the
// rows outside 0 to 198 hold what the pass would take there.
class PaddedImage {
 public:
  static constexpr int kOvershoot = 32;  // run copies may read this far past

  PaddedImage(std::vector<uint8_t>& room, int pad) : pad_(pad), rows_(kScreenHeight + 2 * pad) {
    room.resize(static_cast<size_t>(rows_) * kWidth + kOvershoot);
    bytes_ = room.data();
  }
  uint8_t* Row(int r) { return bytes_ + (r + pad_) * kWidth; }
  int First() const { return -pad_; }
  int Last() const { return kScreenHeight - 1 + pad_; }

 private:
  int pad_;
  int rows_;
  uint8_t* bytes_;
};

// to(x, y) := padded(x, y + t[x]) for every pixel. Columns whose t is the
// same side by side make runs that move as whole pieces of rows; where the
// runs are short (a steep wave) it is cheaper to fetch pixel by pixel.
void ShiftColumns(Screen& to, PaddedImage& from, const Shifts& shifts) {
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
    for (int y = 0; y < kScreenHeight; ++y) {
      uint8_t* out = &to[y * kWidth];
      for (int r = 0; r < count; ++r) {
        const Run& run = runs[r];
        const uint8_t* in = from.Row(y + run.t);
        if (r == count - 1) {
          CopyBytes(out + run.x0, in + run.x0, run.length);  // exactly: nothing follows
          break;
        }
        // 16 bytes at a time: what a piece writes past its run, the next
        // run overwrites.
        for (int k = 0; k < run.length; k += 16) std::memcpy(out + run.x0 + k, in + run.x0 + k, 16);
      }
    }
  } else {
    std::array<int, kWidth> offsets;
    for (int x = 0; x < kWidth; ++x) offsets[x] = shifts.columns[x] * kWidth + x;
    for (int y = 0; y < kScreenHeight; ++y) {
      uint8_t* out = &to[y * kWidth];
      const uint8_t* in = from.Row(y);
      for (int x = 0; x < kWidth; ++x) out[x] = in[offsets[x]];
    }
  }
}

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
  PaddedImage padded(stage.scratch.rows, shifts.largestColumn);
  for (int r = padded.First(); r <= padded.Last(); ++r) {
    if (r >= 0 && r < kImageRows) {
      CopyBlocks(padded.Row(r), &shift[r * kWidth], kWidth);
    } else {
      FillBytes(padded.Row(r), kOffImage, kWidth);
    }
  }
  ShiftColumns(stage.backScreen, padded, shifts);
}

void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle) {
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
  PaddedImage padded(stage.scratch.rows, shifts.largestColumn);
  for (int r = padded.First(); r <= padded.Last(); ++r) {
    CopyBlocks(padded.Row(r), &scratch[Wrap(r, kImageRows) * kWidth], kWidth);
  }
  ShiftColumns(back, padded, shifts);
}

}  // namespace nordax
