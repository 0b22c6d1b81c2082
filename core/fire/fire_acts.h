#pragma once

#include "fire/bouncing_line.h"
#include "fire/fountain.h"
#include "machine/task.h"

namespace nordax {

struct Stage;

struct FireState {
  EmberRow embers{};
  BouncingLine line;
};

// Acts 9 to 13: the fire, the fountain, the burn-down, the bouncing line and
// the closing flare.
Task PlayFireActs(Stage& stage, FireState& fire);

}  // namespace nordax
