#pragma once

#include <array>
#include <cstdint>

#include "numbers/real.h"

namespace nordax {

// What the acts keep between their passes, as plain data beside the stage's
// own (their effects are in palette/, fire/ and credits/).

// The red level each register fades in to, set by PrepareFadeIn.
using FadeTargets = std::array<uint8_t, 256>;

struct OpeningState {
  FadeTargets fadeTargets{};
  uint8_t titleToggle = 0;  // register 255 rises on every other pass
  uint8_t word = 0;         // the title word to draw next
  bool bright = false;      // register 255 found at full red in this pass
  Real cycleSpeed;
};

// The columns where a spark has landed: the fountain heats the base row
// under each of them on every frame.
using EmberRow = std::array<uint8_t, 320>;

// The two ends of the bouncing line and whether each coordinate is growing.
struct BouncingLine {
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t x1Growing = 1, y1Growing = 1, x2Growing = 0, y2Growing = 0;
};

struct FireState {
  EmberRow embers{};
  BouncingLine line;
};

struct DotRingState {
  Real angle;
  uint8_t radius = 1;
  bool growing = true;
};

// The credits' wave and ripple.
struct WarpState {
  Real phase;
  uint8_t amplitude = 0;
};

struct ActStates {
  OpeningState opening;
  FireState fire;
  DotRingState ring;
  WarpState warp;
};

}  // namespace nordax
