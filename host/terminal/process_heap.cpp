#include "host/terminal/process_heap.h"

#include <cstdlib>

namespace nordax {

int32_t LargestFreeHeapBlock() {
  // Blocks are at most 65535 bytes; find the largest the heap gives now.
  int32_t low = 0;
  int32_t high = 65535;
  while (low < high) {
    const int32_t mid = low + (high - low + 1) / 2;
    void* probe = std::malloc(static_cast<size_t>(mid));
    if (probe != nullptr) {
      std::free(probe);
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

// On a cache line: the screens' rows are 320 bytes, five lines, so every row
// starts on a line and the passes' wide moves never straddle two.
constexpr size_t kBlockAlignment = 64;

void* AllocateHeapBlock(uint16_t size) {
  const size_t rounded = (size_t{size} + kBlockAlignment) / kBlockAlignment * kBlockAlignment;
  return std::aligned_alloc(kBlockAlignment, rounded);
}

void FreeHeapBlock(void* block) {
  std::free(block);
}

}  // namespace nordax
