/*
 * Draws a ring of dots that swells and shrinks over a rising, fading glow, then lets the glow rise
 * alone. The first loop feeds the back screen a new ring on each pass; the second only filters
 * what is left there, so it must follow the first.
 */
#include "fire/dot_ring.h"

#include "control/acquire.h"
#include "control/waits.h"
#include "display/adapter.h"
#include "fire/fire_field.h"
#include "fire/ring_drawing.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

// The radius of this pass: up or down by 5, turning above 200 and below 6.
void StepRadius(DotRingState& ring) {
  // Starting from 1, the radius takes only the values 1, 6, 11 and so on to 201, so the byte wraps
  // at neither end.
  if (ring.growing) {
    ring.radius = static_cast<uint8_t>(ring.radius + 5);
    if (ring.radius > 200) ring.growing = false;
  } else {
    ring.radius = static_cast<uint8_t>(ring.radius - 5);
    if (ring.radius < 6) ring.growing = true;
  }
}

Task RingLoop(Stage& stage, DotRingState& ring) {
  BeginAct(stage, kActRingLoop);
  SetRingPalette(stage);
  ring.radius = 1;
  ring.growing = true;
  ring.angle = 0;
  ResetClock(stage);
  ReleaseAllBuffers(stage);
  co_await AcquireShiftScreen(stage);  // held on into the credits; the ring does not use it
  bool done = false;
  do {
    ring.angle = Extended{ring.angle} + Extended{1};
    StepRadius(ring);
    DrawDotRing(stage.backScreen, ring.angle, ring.radius);
    ClearFireBorderAndBase(stage.backScreen);
    FireRise(stage.backScreen);
    co_await FlipBackScreen(stage);
    co_await KeyTest(stage);
    // Once the time is up the ring still finishes its shrinking: the loop ends only on a pass
    // drawn at radius 1.
    done = ClockPassed(stage, 15) && ring.radius < 6;
  } while (!done);
}

Task GlowTail(Stage& stage) {
  BeginAct(stage, kActGlowTail);
  ResetClock(stage);
  do {
    FireRise(stage.backScreen);
    co_await FlipBackScreen(stage);
    co_await KeyTest(stage);
  } while (!ClockPassed(stage, 5));
}

}  // namespace

Task PlayDotRing(Stage& stage, DotRingState& ring) {
  co_await RingLoop(stage, ring);
  co_await GlowTail(stage);
}

}  // namespace nordax
