/*
 * Runs a ring of changing radius and turning angle through the fire filter on the back screen for
 * at least 15 seconds, then leaves the filter running alone for 5 more. RingLoop resets the ring's
 * state on entry, and GlowTail goes on from the picture it leaves.
 */
#include "fire/dot_ring.h"

#include "fire/fire_field.h"
#include "fire/ring_drawing.h"
#include "palette/ramps.h"
#include "show/abort.h"
#include "show/acts.h"
#include "show/clock.h"
#include "show/show.h"

namespace nordax {
namespace {

// The radius of this pass: up or down by 5, turning above 200 and below 6.
void StepRadius(DotRingState& ring) {
  if (ring.growing) {
    // From 1 the radius runs 6, 11, up to 201, turns, and comes back through 6 to 1, so it stays
    // within a byte.
    ring.radius = static_cast<uint8_t>(ring.radius + 5);
    if (ring.radius > 200) ring.growing = false;
  } else {
    ring.radius = static_cast<uint8_t>(ring.radius - 5);
    if (ring.radius < 6) ring.growing = true;
  }
}

void RingLoop(Show& show) {
  BeginAct(show, kActRingLoop);
  SetRingPalette(show);
  DotRingState& ring = show.ring;
  ring.radius = 1;
  ring.growing = true;
  ring.angle = 0;
  ResetClock(show);
  ReleaseAllBuffers(show);
  AcquireShiftScreen(show);  // held on into the credits; the ring does not use it
  bool done = false;
  do {
    ring.angle = Extended{ring.angle} + Extended{1};
    StepRadius(ring);
    DrawDotRing(show.backScreen, ring.angle, ring.radius);
    ClearFireBorderAndBase(show.backScreen);
    FireRise(show.backScreen);
    FlipBackScreen(show);
    KeyTest(show);
    // Only radius 1 is below 6, so the loop ends with the ring at its smallest, up to a full cycle
    // of 80 passes after the time is up.
    done = ClockPassed(show, 15) && ring.radius < 6;
  } while (!done);
}

void GlowTail(Show& show) {
  BeginAct(show, kActGlowTail);
  ResetClock(show);
  do {
    FireRise(show.backScreen);
    FlipBackScreen(show);
    KeyTest(show);
  } while (!ClockPassed(show, 5));
}

}  // namespace

void PlayDotRing(Show& show) {
  RingLoop(show);
  GlowTail(show);
}

}  // namespace nordax
