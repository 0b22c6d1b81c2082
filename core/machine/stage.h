#pragma once

#include "kernels/pass_scratch.h"
#include "machine/act_states.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "machine/vga.h"
#include "machine/work_buffers.h"
#include "numbers/random.h"
#include "numbers/real.h"

namespace nordax {

// What every act plays on: the machine (time, keys, console, heap), the
// adapter, the static back screen, the one random generator, the show
// clock's start, the work buffers, what the acts keep between passes and
// where the show is in its script; and the frame passes' scratch room, which
// holds nothing the show reads back. Nothing lives in process globals, and
// everything but the scratch is data: a saved show is this.
struct Stage {
  explicit Stage(const Settings& settings = {});
  ~Stage();  // gives back any heap block still held
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Machine machine;
  Adapter adapter;
  alignas(64) Screen backScreen{};  // every row on a cache line, as the heap's screens
  RandomGenerator random;
  Real clockStart;
  WorkBuffers buffers;
  ActStates acts;
  ScriptPosition position;
  PassScratch scratch;
};

}  // namespace nordax
