#pragma once

#include <span>

#include "machine/script.h"

namespace nordax {

// Acts 14 and 15: the pulsing ring of dots and the glow that rises after it.
std::span<const ActScript> DotRingActs();

}  // namespace nordax
