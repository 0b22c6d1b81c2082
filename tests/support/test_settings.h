#pragma once

#include <cstdint>

#include "nordax/core.h"

namespace nordax::testing {

// The settings of a test: the heap a budget of 1 GiB, the rest as a host's.
inline Settings TestSettings(int64_t heap_bytes = int64_t{1} << 30) {
  Settings s;
  s.heapBytes = heap_bytes;
  return s;
}

}  // namespace nordax::testing
