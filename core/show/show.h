#pragma once

#include "fire/dot_ring.h"
#include "fire/fire_acts.h"
#include "machine/stage.h"
#include "machine/task.h"
#include "numbers/real.h"
#include "palette/opening.h"

namespace nordax {

// The whole state of one run of the show: the stage every act plays on, the
// state each act group keeps between its passes, and the part of the show
// that is playing (the acts, the abort path, or the ending).
struct Show : Stage {
  explicit Show(const Settings& settings = {}) : Stage(settings) {}

  OpeningState opening;
  FireState fire;
  DotRingState ring;
  Real warpPhase;  // the credits' wave and ripple

  Task playing;
  bool ended = false;
  bool inActs = true;  // neither the abort path nor the ending has begun
};

// The show from its caption through the acts to its ending.
Task PlayShow(Show& show);
// The ending alone: buffers released, text mode, the closing text.
Task PlayEnding(Show& show);

// Makes `part` what the show plays, from its next step on.
void Play(Show& show, Task part);

// Runs the show until it stops at a wait or ends, taking the abort path or
// the end wherever the show asked for them.
void Resume(Show& show);

// Plays up to the next frame tick: what Core::Step does.
Tick StepShow(Show& show, const StepInput& input);

}  // namespace nordax
