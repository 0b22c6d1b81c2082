#pragma once

#include <cstdint>
#include <functional>

#include "host/clock/frame_clock.h"
#include "host/clock/paced_clock.h"

namespace nordax {

// The virtual clock with a viewer. T moves only by the show's rules, exactly
// as without a window, so every frame tick shows what the headless program's
// frame of that number shows. Paced, real time is then let catch up with T, so
// the show plays at its own speed; after a stall (a page in the background, a
// busy machine) it goes on from where it is instead of racing to make the
// time up. Unpaced, nothing waits: the show runs as fast as it can, and only
// the platform's sleep gives the viewer a turn now and then.
class WatchedClock {
 public:
  // Every tick goes to `on_tick`, in order, paced to its time.
  WatchedClock(uint32_t period_us, bool paced, PacedClock::Platform platform,
               std::function<void()> on_tick);

  void Delay(uint16_t ms);
  void ScreenCopied();
  void KeyTest();

  uint64_t now() const { return clock_.now(); }

 private:
  void OnTick(uint64_t tick);
  void SleepUntil(uint64_t t);

  FrameClock clock_;
  bool paced_;
  PacedClock::Platform platform_;
  std::function<void()> on_tick_;
  uint64_t origin_us_ = 0;  // the platform's time at which T was 0
};

}  // namespace nordax
