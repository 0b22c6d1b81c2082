#pragma once

#include <cstdint>
#include <functional>

#include "host/clock/frame_clock.h"

namespace nordax {

// The real clock. T moves by the show's rules (a wait adds its length, a copy
// waits for the next tick, a pass that shows nothing lasts one tick) and the
// process sleeps until T. When the machine has fallen behind, T first catches
// up with the time actually passed, so a wait still lasts its whole length
// and a copy still waits for a tick after it. Uncapped, copies and key tests
// do not move T and only the waits sleep.
//
// A frame is shown at each tick that T reaches, unless a later tick has
// already passed too: then only the newest is shown.
class PacedClock {
 public:
  struct Platform {
    std::function<uint64_t()> elapsed_us;          // monotonic, since the start
    std::function<void(uint64_t)> sleep_until_us;  // returns once that time is reached
  };

  PacedClock(uint32_t period_us, bool uncapped, Platform platform,
             std::function<void()> show_frame);

  void Delay(uint16_t ms);
  void ScreenCopied();
  void KeyTest();

  uint64_t now() const { return clock_.now(); }

 private:
  void CatchUp();
  void OnTick(uint64_t tick);
  void SleepToNow();

  FrameClock clock_;
  bool uncapped_;
  Platform platform_;
  std::function<void()> show_frame_;
};

}  // namespace nordax
