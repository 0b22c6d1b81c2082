#include "fire/fire_acts.h"

#include <array>

#include "display/adapter.h"
#include "display/flicker_line.h"
#include "fire/bouncing_line.h"
#include "fire/fire_field.h"
#include "fire/fountain.h"
#include "machine/act_parts.h"
#include "machine/acts.h"
#include "machine/clock.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

// Act 9: a fire rises, with a few falling sparks. The back screen is not
// cleared: the fire starts from the opening's picture.
void StartFire(Stage& s) {
  SetFirePalette(s);
  ClearSparks(s);
  ClearEmbers(s.acts.fire.embers);
}
void FewSparks(Stage& s) {
  StepFountain(s, s.acts.fire.embers, 5, 5, 0);
}
constexpr Step kFireSetUp[] = {Work(ReleaseAllBuffers), Acquire(Buffer::kSparkTable),
                               Work(StartFire), Work(ResetClock)};
constexpr Step kFirePass[] = {Work(FewSparks), FlipTo(Flip::kBack), kKeyTest};
constexpr ActScript kFireAct{kActFire, kFireSetUp, kFirePass, SecondsPassed<10>};

// Act 10: a fountain of sparks rains into the fire; after five seconds no
// new one starts.
void Fountain(Stage& s) {
  const uint8_t noSpawn = ClockPassed(s, 5) ? 1 : 0;
  StepFountain(s, s.acts.fire.embers, 700, 5, noSpawn);
}
constexpr Step kFountainPass[] = {Work(Fountain), FlipTo(Flip::kBackTop), kKeyTest};
constexpr ActScript kFountainAct{kActFountain, kResetClockOnly, kFountainPass, SecondsPassed<13>};

// Act 11: the fire dies down.
void BurnDown(Stage& s) {
  SetFireBase(s.backScreen, static_cast<uint8_t>(-6));
}
constexpr Step kBurnDownPass[] = {Work(BurnDown), FlipTo(Flip::kBackTop), kKeyTest};
constexpr ActScript kBurnDownAct{kActBurnDown, {}, kBurnDownPass, AfterPasses<5>};

// Act 12: a flickering line bounces over the fire. The key test comes before
// the copy: an aborted pass never shows its frame.
void PlaceLine(Stage& s) {
  StartBouncingLine(s.acts.fire.line, s.random);
}
void MoveLine(Stage& s) {
  BouncingLine& l = s.acts.fire.line;
  StepBouncingLine(l);
  DrawFlickerLine(s, static_cast<int16_t>(l.x1), static_cast<int16_t>(l.y1),
                  static_cast<int16_t>(l.x2), static_cast<int16_t>(l.y2));
  JitterFireBase(s);
  FireFall(s.backScreen, 5);
}
constexpr Step kLineSetUp[] = {Work(PlaceLine), Work(ResetClock)};
constexpr Step kLinePass[] = {Work(MoveLine), kKeyTest, FlipTo(Flip::kBackTop)};
constexpr ActScript kLineAct{kActBouncingLine, kLineSetUp, kLinePass, SecondsPassed<15>};

// Act 13: a last flare of the fire. No key test: a key pressed now is seen by
// the dot ring's first pass.
void Flare(Stage& s) {
  SetFireBase(s.backScreen, static_cast<uint8_t>(-1));
}
constexpr Step kFlarePass[] = {Work(Flare), FlipTo(Flip::kBackTop)};
constexpr ActScript kFlareAct{kActClosingFlare, {}, kFlarePass, AfterPasses<3>};

constexpr std::array<ActScript, 5> kFire = {kFireAct, kFountainAct, kBurnDownAct, kLineAct,
                                            kFlareAct};

}  // namespace

std::span<const ActScript> FireActs() {
  return kFire;
}

}  // namespace nordax
