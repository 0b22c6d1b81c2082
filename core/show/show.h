#pragma once

#include <span>

#include "machine/script.h"
#include "machine/stage.h"

namespace nordax {

// The whole state of one run of the show: the stage every act plays on,
// which holds where the show is in its script, and whether it has ended.
struct Show : Stage {
  explicit Show(const Settings& settings = {}) : Stage(settings) {}

  bool ended = false;
  // Tests may play a script of their own in place of the show's.
  std::span<const ActScript> testScript;
};

// The show from its caption through the acts to its ending (the last entry),
// and the abort path.
std::span<const ActScript> ShowScript();
std::span<const ActScript> AbortScript();
// Whether the show is in its acts: neither the abort path nor the ending has
// begun.
bool InActs(const Show& show);

// Leaves the acts where they are and plays the ending.
void PlayEnding(Show& show);

// Plays up to the next frame tick: what Core::Step does.
Tick StepShow(Show& show, const StepInput& input);

}  // namespace nordax
