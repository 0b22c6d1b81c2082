#pragma once

#include "fire/bouncing_line.h"

namespace nordax {

struct Show;

// Acts 9 to 13: the fire, the fountain, the burn-down, the bouncing line and
// the closing flare.
void PlayFireActs(Show& show);

}  // namespace nordax
