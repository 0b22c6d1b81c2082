/*
 * Checks that blending rows by a plan takes every column from the source the plan names.
 * RandomPlan builds the masks together with a plain list of the chosen sources, and a simple loop
 * over that list gives the expected rows. The pointer-table and offset forms, each with its plain
 * version, must all reproduce those rows on every vector target.
 */
#include "kernels/row_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/vector_targets.h"

namespace nordax {
namespace {

// A plan whose blocks take 1 to 8 sources, each column from one of them,
// the columns of a source in runs or scattered.
BlendPlan RandomPlan(std::mt19937& gen, int sources, std::vector<int>& taken) {
  BlendPlan plan;
  taken.assign(kBlendRowWidth, 0);
  for (int b = 0; b < kBlendBlocks; ++b) {
    BlendPlan::Block& block = plan.blocks[b];
    block.count = 1 + static_cast<int>(gen() % 8);
    for (int k = 0; k < block.count; ++k) {
      // Slots are drawn independently, so one source can fill several slots of a block.
      block.source[k] = static_cast<int>(gen() % static_cast<unsigned>(sources));
      block.mask[k].fill(0);
    }
    const bool runs = gen() % 2 == 0;
    for (int x = 0; x < kBlendBlock; ++x) {
      // In runs, the slot number rises with x: a count of 2 splits the block into halves.
      const int k = runs ? x * block.count / kBlendBlock
                         : static_cast<int>(gen() % static_cast<unsigned>(block.count));
      // Exactly one slot's mask is set for each column. Overlapping masks would mix two sources,
      // and a gap would leave a column with none.
      block.mask[k][x] = 0xFF;
      taken[b * kBlendBlock + x] = block.source[k];
    }
  }
  return plan;
}

TEST(RowBlendTest, EveryColumnFromItsSource) {
  std::mt19937 gen(3);
  constexpr int kRows = 24;
  constexpr int kSources = 5;
  // Offsets reach 2 * kSources = 10 rows down, so row 23 may read image row 33, the last of these
  // 34.
  std::vector<uint8_t> image(static_cast<size_t>(kRows + 2 * kSources) * kBlendRowWidth);
  for (auto& b : image) b = static_cast<uint8_t>(gen());
  testing::ForEachVectorTarget([&] {
    for (int trial = 0; trial < 40; ++trial) {
      std::vector<int> taken;
      const BlendPlan plan = RandomPlan(gen, kSources, taken);
      // Source i of row y: the image row y + offset[i], anywhere in the image.
      int offsets[kSources];
      // Offsets are in bytes but whole rows, so column x of a source stays column x of the image.
      for (int& o : offsets) o = static_cast<int>(gen() % (2 * kSources + 1)) * kBlendRowWidth;
      std::vector<const uint8_t*> sources(kRows * kSources);
      for (int y = 0; y < kRows; ++y) {
        for (int i = 0; i < kSources; ++i) {
          sources[y * kSources + i] = image.data() + y * kBlendRowWidth + offsets[i];
        }
      }
      std::vector<uint8_t> want(kRows * kBlendRowWidth);
      for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kBlendRowWidth; ++x) {
          want[y * kBlendRowWidth + x] = sources[y * kSources + taken[x]][x];
        }
      }
      std::vector<uint8_t> rows(want.size()), rowsPlain(want.size()), at(want.size()),
          atPlain(want.size());
      BlendRows(rows.data(), kRows, sources.data(), kSources, plan);
      BlendRowsPlain(rowsPlain.data(), kRows, sources.data(), kSources, plan);
      BlendRowsAt(at.data(), image.data(), 0, kRows - 1, offsets, plan);
      BlendRowsAtPlain(atPlain.data(), image.data(), 0, kRows - 1, offsets, plan);
      ASSERT_EQ(rows, want) << trial;
      ASSERT_EQ(rowsPlain, want) << trial;
      ASSERT_EQ(at, want) << trial;
      ASSERT_EQ(atPlain, want) << trial;
    }
  });
}

// Only rows first to last are written.
TEST(RowBlendTest, RowsAtLeavesTheOtherRows) {
  std::mt19937 gen(4);
  std::vector<int> taken;
  const BlendPlan plan = RandomPlan(gen, 2, taken);
  // Both sources read only 9s, so the plan's choices do not matter here; a 7 in the output marks a
  // row left alone. The bounds 2 and 5 are inclusive.
  std::vector<uint8_t> image(10 * kBlendRowWidth, 9);
  const int offsets[2] = {0, kBlendRowWidth};
  for (auto blend : {&BlendRowsAt, &BlendRowsAtPlain}) {
    std::vector<uint8_t> out(8 * kBlendRowWidth, 7);
    blend(out.data(), image.data(), 2, 5, offsets, plan);
    for (int y = 0; y < 8; ++y) {
      const uint8_t want = y >= 2 && y <= 5 ? 9 : 7;
      for (int x = 0; x < kBlendRowWidth; ++x) ASSERT_EQ(out[y * kBlendRowWidth + x], want);
    }
  }
}

}  // namespace
}  // namespace nordax
