#pragma once

#include <span>

#include "machine/script.h"

namespace nordax {

// Acts 9 to 13: the fire, the fountain, the burn-down, the bouncing line and
// the closing flare.
std::span<const ActScript> FireActs();

}  // namespace nordax
