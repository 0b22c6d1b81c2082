#pragma once

#include <cstdint>
#include <functional>

namespace nordax {

// The time T of the show in microseconds since the start, and the frame
// ticks every `period` microseconds. A wait adds its length; a screen copy
// waits for the next tick; a key test with no copy or wait since the last
// one also moves to the next tick, so a pass that shows nothing lasts one
// tick. Every tick crossed is handed to the tick handler, in order.
class FrameClock {
 public:
  using TickHandler = std::function<void(uint64_t tick_time)>;

  explicit FrameClock(uint32_t period_us) : period_(period_us) {}

  void SetTickHandler(TickHandler handler) { on_tick_ = std::move(handler); }

  void Delay(uint32_t ms);
  void ScreenCopied();
  void KeyTest();

  // Moves T forward to `t` (never back), emitting the ticks in between.
  void MoveTo(uint64_t t);

  uint64_t now() const { return now_; }
  uint32_t period() const { return period_; }

 private:
  uint64_t NextTick() const { return (now_ / period_ + 1) * period_; }

  uint32_t period_;
  uint64_t now_ = 0;
  bool shown_since_key_test_ = false;
  TickHandler on_tick_;
};

// 1 000 000 / fps, rounded to the nearest whole number with halves up.
uint32_t TickPeriodUs(uint32_t fps);

}  // namespace nordax
