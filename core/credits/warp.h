#pragma once

#include <span>

#include "machine/script.h"

namespace nordax {

// Acts 17 to 22: the panel waves in, holds and waves out; it stands still,
// ripples, and fades to black.
std::span<const ActScript> WarpActs();

}  // namespace nordax
