#pragma once

#include "machine/host.h"
#include "numbers/real.h"
#include "machine/stage.h"
#include "fire/dot_ring.h"
#include "fire/fire_acts.h"
#include "palette/opening.h"

namespace nordax {

// The whole state of one run of the show: the stage every act plays on and
// the state each act group keeps between its passes. A test builds a fresh
// one on a scripted host.
struct Show : Stage {
  explicit Show(Host& h) : Stage(h) {}

  OpeningState opening;
  FireState fire;
  DotRingState ring;
  Real warpPhase;  // the credits' wave and ripple
};

// Plays the whole show once and returns the program's exit code.
int RunShow(Host& host);

}  // namespace nordax
