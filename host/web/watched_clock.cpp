#include "host/web/watched_clock.h"

namespace nordax {

WatchedClock::WatchedClock(uint32_t period_us, bool paced, PacedClock::Platform platform,
                           std::function<void()> on_tick)
    : clock_(period_us),
      paced_(paced),
      platform_(std::move(platform)),
      on_tick_(std::move(on_tick)) {
  clock_.SetTickHandler([this](uint64_t tick) { OnTick(tick); });
}

// More than a tick behind means the show was held up, not merely a little
// late: start counting from now, so the ticks that follow keep their spacing.
void WatchedClock::SleepUntil(uint64_t t) {
  const uint64_t elapsed = platform_.elapsed_us();
  if (!paced_) {
    platform_.sleep_until_us(elapsed);
    return;
  }
  if (elapsed > origin_us_ + t + clock_.period()) origin_us_ = elapsed - t;
  platform_.sleep_until_us(origin_us_ + t);
}

void WatchedClock::OnTick(uint64_t tick) {
  SleepUntil(tick);
  on_tick_();
}

void WatchedClock::Delay(uint16_t ms) {
  clock_.Delay(ms);
  SleepUntil(clock_.now());
}

void WatchedClock::ScreenCopied() {
  clock_.ScreenCopied();
  SleepUntil(clock_.now());
}

void WatchedClock::KeyTest() {
  clock_.KeyTest();
  SleepUntil(clock_.now());
}

}  // namespace nordax
