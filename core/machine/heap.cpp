#include "machine/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "machine/machine.h"

namespace nordax {
namespace {

// On a cache line: the screens' rows are 320 bytes, five lines, so every row
// starts on a line and the passes' wide moves never straddle two.
constexpr size_t kBlockAlignment = 64;

// The standard's aligned allocation, whatever the C library offers for it.
void* AlignedBlock(size_t size) {
  return ::operator new (size, std::align_val_t{kBlockAlignment}, std::nothrow);
}

void FreeAligned(void* block) {
  ::operator delete (block, std::align_val_t{kBlockAlignment});
}

void Log(Machine& m, int32_t entry) {
  if (m.heapLog != nullptr) m.heapLog->push_back(entry);
}

// Blocks are at most 65535 bytes; find the largest the process heap gives now.
int32_t LargestProcessBlock() {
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

}  // namespace

int32_t LargestFreeBlock(Machine& m) {
  if (m.heapBytes < 0) return LargestProcessBlock();
  return static_cast<int32_t>(std::clamp<int64_t>(m.heapBytes - m.heapUsed, 0, INT32_MAX));
}

void* AllocateBlock(Machine& m, uint16_t size) {
  void* block = nullptr;
  if (m.heapBytes < 0 || int64_t{size} <= m.heapBytes - m.heapUsed) {
    const size_t rounded = (size_t{size} + kBlockAlignment) / kBlockAlignment * kBlockAlignment;
    block = AlignedBlock(rounded);
  }
  if (block == nullptr) {
    Log(m, 0);
    return nullptr;
  }
  m.heapUsed += size;
  // Contents are undefined: the show must not rely on zeros, and a block
  // that is never the same twice would hide it when it did.
  std::memset(block, 0xA5, size);
  Log(m, size);
  return block;
}

void FreeBlock(Machine& m, void* block, uint16_t size) {
  FreeAligned(block);
  m.heapUsed -= size;
  Log(m, -int32_t{size});
}

}  // namespace nordax
