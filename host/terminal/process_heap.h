#pragma once

#include <cstdint>

namespace nordax {

// The work buffers come from the process heap. Its size is not fixed, so the
// largest free block is found by asking for it: it reports less than a
// request only when that request would fail.
int32_t LargestFreeHeapBlock();
void* AllocateHeapBlock(uint16_t size);
void FreeHeapBlock(void* block);

}  // namespace nordax
