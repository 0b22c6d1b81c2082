#pragma once

#include <cstdint>

namespace nordax {

struct Machine;

// The heap the work buffers come from: the machine's budget when it has one,
// else the process's own. LargestFreeBlock reports less than a request only
// when that request would fail; AllocateBlock returns nullptr when the heap
// cannot supply the block.
int32_t LargestFreeBlock(Machine& machine);
void* AllocateBlock(Machine& machine, uint16_t size);
void FreeBlock(Machine& machine, void* block, uint16_t size);

}  // namespace nordax
