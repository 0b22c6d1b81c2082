/*
 * Drives a FrameClock from real time: catch up first, apply the show's rule, then sleep until the
 * resulting time.
 */
#include "host/clock/paced_clock.h"

namespace nordax {

PacedClock::PacedClock(uint32_t period_us, bool uncapped, Platform platform,
                       std::function<void()> show_frame)
    : clock_(period_us),
      uncapped_(uncapped),
      platform_(std::move(platform)),
      show_frame_(std::move(show_frame)) {
  // The handler holds this object's address, so the clock must not be copied or moved once built.
  clock_.SetTickHandler([this](uint64_t tick) { OnTick(tick); });
}

void PacedClock::OnTick(uint64_t tick) {
  // With a period of 16667, the tick at 50001 is dropped once 66668 has passed.
  if (platform_.elapsed_us() >= tick + clock_.period()) return;
  platform_.sleep_until_us(tick);
  show_frame_();
}

void PacedClock::CatchUp() {
  clock_.MoveTo(platform_.elapsed_us());
}

void PacedClock::SleepToNow() {
  platform_.sleep_until_us(clock_.now());
}

void PacedClock::Delay(uint16_t ms) {
  CatchUp();
  clock_.Delay(ms);
  SleepToNow();
}

void PacedClock::ScreenCopied() {
  CatchUp();
  if (uncapped_) return;
  clock_.ScreenCopied();
  SleepToNow();
}

void PacedClock::KeyTest() {
  CatchUp();
  if (uncapped_) return;
  clock_.KeyTest();
  SleepToNow();
}

}  // namespace nordax
