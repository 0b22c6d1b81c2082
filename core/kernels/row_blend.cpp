/*
 * Builds 320-byte rows block by block, giving each column the byte of one source row as a
 * BlendPlan's masks choose. A block starts from its first source in full, and each later source
 * then replaces the columns its mask marks. BlendRows finds its sources through a pointer table
 * with an entry per row and source, BlendRowsAt through byte distances that hold for every row.
 * Both go to the Highway form where that is built in, which falls back to the plain form on the
 * scalar target, and straight to the plain form otherwise.
 */
#include "kernels/row_blend.h"

#include <algorithm>
#include <cstring>

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
// Has to name this very file as the include path finds it, since foreach_target.h includes that
// name again for each further target.
#define HWY_TARGET_INCLUDE "kernels/row_blend.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Masks must be 0xFF or 0 in each byte: MaskFromVec expects lanes with all bits alike, while the
// plain form takes any nonzero byte as set.
void BlendRowsVector(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
                     const BlendPlan& plan) {
#if HWY_TARGET == HWY_SCALAR
  BlendRowsPlain(out, rows, sources, perRow, plan);
#else
  // The cap keeps a vector within one block, so 16 lanes cover a block in two steps and 32 in one.
  const hn::CappedTag<uint8_t, kBlendBlock> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  for (int y = 0; y < rows; ++y) {
    const uint8_t* const* from = sources + y * perRow;
    uint8_t* row = out + y * kBlendRowWidth;
    for (int b = 0; b < kBlendBlocks; ++b) {
      const BlendPlan::Block& block = plan.blocks[b];
      const int x0 = b * kBlendBlock;
      for (int x = 0; x < kBlendBlock; x += lanes) {
        // Read whatever the count is, so a block needs at least one source.
        auto value = hn::LoadU(d, from[block.source[0]] + x0 + x);
        for (int k = 1; k < block.count; ++k) {
          const auto mask = hn::MaskFromVec(hn::LoadU(d, block.mask[k].data() + x));
          value = hn::IfThenElse(mask, hn::LoadU(d, from[block.source[k]] + x0 + x), value);
        }
        hn::StoreU(value, d, row + x0 + x);
      }
    }
  }
#endif
}

// Down the rows of one vector's width of a block with kCount sources (0 for
// any number): the masks and distances stay in registers.
template <int kCount, class D>
void BlendDown(D d, uint8_t* to, const uint8_t* in, int first, int last, const int* offsets,
               const BlendPlan::Block& block, int x) {
  using V = hn::Vec<D>;
  using M = hn::Mask<D>;
  // The block's first column, as masks are indexed from there: x = 48 gives 32, so the mask is
  // read from byte 16.
  const int x0 = x / kBlendBlock * kBlendBlock;
  constexpr int kHeld = std::max(kCount, 1);  // any number: the first only
  const uint8_t* from[kHeld];
  M mask[kHeld];
  for (int k = 0; k < kHeld; ++k) {
    // Column and source distance are added once here, leaving only the row's offset o to change in
    // the loop below.
    from[k] = in + offsets[block.source[k]] + x;
    mask[k] = hn::MaskFromVec(hn::LoadU(d, block.mask[k].data() + x - x0));
  }
  for (int y = first; y <= last; ++y) {
    const int o = y * kBlendRowWidth;
    V value = hn::LoadU(d, from[0] + o);
    if constexpr (kCount == 0) {
      for (int k = 1; k < block.count; ++k) {
        // Loaded again for each row, as the number of masks is not known when this form is
        // compiled.
        const M m = hn::MaskFromVec(hn::LoadU(d, block.mask[k].data() + x - x0));
        value = hn::IfThenElse(m, hn::LoadU(d, in + offsets[block.source[k]] + x + o), value);
      }
    } else {
      for (int k = 1; k < kCount; ++k) {
        value = hn::IfThenElse(mask[k], hn::LoadU(d, from[k] + o), value);
      }
    }
    hn::StoreU(value, d, to + o);
  }
}

// Block by block down the rows, each block's number of sources the same
// for every row.
void BlendRowsAtVector(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                       const BlendPlan& plan) {
#if HWY_TARGET == HWY_SCALAR
  BlendRowsAtPlain(out, in, first, last, offsets, plan);
#else
  // Writes a vector-wide strip down all rows before the next strip, where the plain form finishes
  // each row first; the two are sure to agree only if out does not overlap the source rows.
  const hn::CappedTag<uint8_t, kBlendBlock> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  for (int b = 0; b < kBlendBlocks; ++b) {
    const BlendPlan::Block& block = plan.blocks[b];
    for (int x = b * kBlendBlock; x < (b + 1) * kBlendBlock; x += lanes) {
      uint8_t* to = out + x;
      // Counts 1 to 4 get loops of fixed length that the compiler can unroll; larger ones share
      // the general form.
      switch (block.count) {
        case 1:
          BlendDown<1>(d, to, in, first, last, offsets, block, x);
          break;
        case 2:
          BlendDown<2>(d, to, in, first, last, offsets, block, x);
          break;
        case 3:
          BlendDown<3>(d, to, in, first, last, offsets, block, x);
          break;
        case 4:
          BlendDown<4>(d, to, in, first, last, offsets, block, x);
          break;
        default:
          BlendDown<0>(d, to, in, first, last, offsets, block, x);
          break;
      }
    }
  }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {

void BlendRowsPlain(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
                    const BlendPlan& plan) {
  for (int y = 0; y < rows; ++y) {
    const uint8_t* const* from = sources + y * perRow;
    uint8_t* row = out + y * kBlendRowWidth;
    for (int b = 0; b < kBlendBlocks; ++b) {
      const BlendPlan::Block& block = plan.blocks[b];
      const int x0 = b * kBlendBlock;
      // A single source fills the whole block, so no mask is looked at.
      if (block.count == 1) {
        std::memcpy(row + x0, from[block.source[0]] + x0, kBlendBlock);
        continue;
      }
      for (int x = 0; x < kBlendBlock; ++x) {
        uint8_t value = from[block.source[0]][x0 + x];
        for (int k = 1; k < block.count; ++k) {
          // Later sources win, in the same order as the vector form's IfThenElse chain.
          if (block.mask[k][x] != 0) value = from[block.source[k]][x0 + x];
        }
        row[x0 + x] = value;
      }
    }
  }
}

void BlendRowsAtPlain(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                      const BlendPlan& plan) {
  for (int y = first; y <= last; ++y) {
    const uint8_t* row = in + y * kBlendRowWidth;
    uint8_t* to = out + y * kBlendRowWidth;
    for (int b = 0; b < kBlendBlocks; ++b) {
      const BlendPlan::Block& block = plan.blocks[b];
      const int x0 = b * kBlendBlock;
      if (block.count == 1) {
        // With y = 5, a distance of 640 and x0 = 64, the copy starts at in + 1600 + 640 + 64,
        // which is row 7, column 64.
        std::memcpy(to + x0, row + offsets[block.source[0]] + x0, kBlendBlock);
        continue;
      }
      for (int x = 0; x < kBlendBlock; ++x) {
        uint8_t value = row[offsets[block.source[0]] + x0 + x];
        for (int k = 1; k < block.count; ++k) {
          if (block.mask[k][x] != 0) value = row[offsets[block.source[k]] + x0 + x];
        }
        to[x0 + x] = value;
      }
    }
  }
}

#ifdef NORDAX_HAVE_HIGHWAY
// The tables of per-target functions that the dispatch below picks from, made in the once-only
// part because they refer to every target's build.
HWY_EXPORT(BlendRowsVector);
HWY_EXPORT(BlendRowsAtVector);

void BlendRowsAt(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                 const BlendPlan& plan) {
  HWY_DYNAMIC_DISPATCH(BlendRowsAtVector)(out, in, first, last, offsets, plan);
}

void BlendRows(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
               const BlendPlan& plan) {
  HWY_DYNAMIC_DISPATCH(BlendRowsVector)(out, rows, sources, perRow, plan);
}
#else
void BlendRows(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
               const BlendPlan& plan) {
  BlendRowsPlain(out, rows, sources, perRow, plan);
}

void BlendRowsAt(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                 const BlendPlan& plan) {
  BlendRowsAtPlain(out, in, first, last, offsets, plan);
}
#endif

}  // namespace nordax
#endif
