#pragma once

#include <array>
#include <cstdint>

#include "display/adapter.h"
#include "fire/dot_ring.h"
#include "fire/fire_acts.h"
#include "host/host.h"
#include "palette/opening.h"
#include "show/random.h"
#include "show/real.h"
#include "show/work_buffers.h"

namespace nordax {

// The whole state of one run of the show. A test builds a fresh one on a
// scripted host; nothing lives in process globals.
struct Show {
  explicit Show(Host& host);
  ~Show();  // gives back any heap block still held
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  Host& host;
  Adapter adapter;
  Screen backScreen{};
  RandomGenerator random;
  Real clockStart;
  WorkBuffers buffers;

  // Palette acts.
  std::array<uint8_t, 256> fadeTargets{};
  OpeningState opening;

  // Fire acts.
  std::array<uint8_t, 320> emberRow{};
  BouncingLine line;
  DotRingState ring;

  // Credits acts.
  Real warpPhase;
};

// Plays the whole show once and returns the program's exit code.
int RunShow(Host& host);

}  // namespace nordax
