#pragma once

#include <cstdint>

namespace nordax {

// Real time against the show's time: the moment at which a time of the show
// falls due on a monotonic clock. The host steps the show to each tick when
// it falls due. A host that falls far behind (a slow machine, a debugger)
// forgets the lag, so the show slows down instead of racing to catch up;
// one that pauses (a page in the background) goes on where it was.
class TickPacer {
 public:
  // The show's time `show_us` is now, at real time `now_us`.
  TickPacer(uint64_t now_us, uint64_t show_us) : base_(now_us - show_us) {}

  uint64_t DueAt(uint64_t show_us) const { return base_ + show_us; }
  bool Due(uint64_t show_us, uint64_t now_us) const { return now_us >= DueAt(show_us); }

  // After a step: when `show_us` (the next tick) fell due more than the
  // allowed lag ago, it falls due now.
  void ForgetLag(uint64_t show_us, uint64_t now_us);

  void Pause(uint64_t now_us);
  void Resume(uint64_t now_us);
  bool paused() const { return paused_; }

  static constexpr uint64_t kMaxLagUs = 250'000;

 private:
  uint64_t base_;
  uint64_t pausedAt_ = 0;
  bool paused_ = false;
};

}  // namespace nordax
