#include "fire/dot_ring.h"

#include <array>

#include "display/adapter.h"
#include "fire/fire_field.h"
#include "fire/ring_drawing.h"
#include "machine/act_parts.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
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

// Act 14: a ring of dots turns and pulses over a rising glow. The shift
// screen is taken here and held on into the credits; the ring does not use
// it.
void StartRing(Stage& s) {
  SetRingPalette(s);
  DotRingState& ring = s.acts.ring;
  ring.radius = 1;
  ring.growing = true;
  ring.angle = 0;
}
void TurnRing(Stage& s) {
  DotRingState& ring = s.acts.ring;
  ring.angle = Extended{ring.angle} + Extended{1};
  StepRadius(ring);
  DrawDotRing(s.backScreen, ring.angle, ring.radius);
  ClearFireBorderAndBase(s.backScreen);
  FireRise(s.backScreen);
}
bool RingDone(Stage& s) {
  return ClockPassed(s, 15) && s.acts.ring.radius < 6;
}
constexpr Step kRingSetUp[] = {Work(StartRing), Work(ResetClock), Work(ReleaseAllBuffers),
                               Acquire(Buffer::kShiftScreen)};
constexpr Step kRingPass[] = {Work(TurnRing), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kRingAct{kActRingLoop, kRingSetUp, kRingPass, RingDone};

// Act 15: the glow rises away.
void Rise(Stage& s) {
  FireRise(s.backScreen);
}
constexpr Step kGlowPass[] = {Work(Rise), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kGlowAct{kActGlowTail, kResetClockOnly, kGlowPass, SecondsPassed<5>};

constexpr std::array<ActScript, 2> kRing = {kRingAct, kGlowAct};

}  // namespace

std::span<const ActScript> DotRingActs() {
  return kRing;
}

}  // namespace nordax
