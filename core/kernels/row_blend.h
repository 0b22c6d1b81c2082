#pragma once

#include <array>
#include <cstdint>

namespace nordax {

// Rows made from pieces of other rows. The row is cut into blocks of
// kBlendBlock columns; each block names a few of the row's sources, each
// with a mask of the block's columns that take their byte from it. A block's
// masks are disjoint and cover it: every column takes exactly one source.
constexpr int kBlendBlock = 32;
constexpr int kBlendRowWidth = 320;
constexpr int kBlendBlocks = kBlendRowWidth / kBlendBlock;

// Only the first `count` sources and masks of a block are ever read (the
// first source's mask is not: it gives every column no later mask takes).
struct BlendPlan {
  struct Block {
    int count = 0;
    std::array<int, kBlendBlock> source;  // index among the row's sources
    std::array<std::array<uint8_t, kBlendBlock>, kBlendBlock> mask;  // 0xFF where it is taken
  };
  std::array<Block, kBlendBlocks> blocks;
};

// Row y of `rows` (at out + y * kBlendRowWidth) from its sources
// sources[y * perRow + i], i below perRow, each a row of kBlendRowWidth bytes.
void BlendRows(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
               const BlendPlan& plan);

// Rows `first` to `last` of `out`, whose sources lie at fixed distances from
// the row of `in` at the same place: source i of row y is the row at
// in + y * kBlendRowWidth + offsets[i].
void BlendRowsAt(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                 const BlendPlan& plan);

// The byte-by-byte forms, always built (the tests hold them side by side).
void BlendRowsPlain(uint8_t* out, int rows, const uint8_t* const* sources, int perRow,
                    const BlendPlan& plan);
void BlendRowsAtPlain(uint8_t* out, const uint8_t* in, int first, int last, const int* offsets,
                      const BlendPlan& plan);

}  // namespace nordax
