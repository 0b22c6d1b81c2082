/*
 * Moves the show's time forward and reports each tick it crosses, without ever sleeping.
 */
#include "host/clock/frame_clock.h"

namespace nordax {

uint32_t TickPeriodUs(uint32_t fps) {
  // Halving after adding one rounds: 60 fps gives 33333, then 33334 / 2 = 16667.
  return (2'000'000u / fps + 1u) / 2u;
}

void FrameClock::MoveTo(uint64_t t) {
  if (t <= now_) return;
  for (uint64_t tick = NextTick(); tick <= t; tick += period_) {
    now_ = tick;
    if (on_tick_) on_tick_(tick);
  }
  now_ = t;
}

void FrameClock::Delay(uint32_t ms) {
  MoveTo(now_ + uint64_t{ms} * 1000u);
  shown_since_key_test_ = true;
}

void FrameClock::ScreenCopied() {
  MoveTo(NextTick());
  shown_since_key_test_ = true;
}

void FrameClock::KeyTest() {
  if (!shown_since_key_test_) MoveTo(NextTick());
  shown_since_key_test_ = false;
}

}  // namespace nordax
