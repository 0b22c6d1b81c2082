/*
 * Shifts the base that ties show time to real time, for lag and for pauses.
 */
#include "host/player/tick_pacer.h"

namespace nordax {

void TickPacer::ForgetLag(uint64_t show_us, uint64_t now_us) {
  // Due at 1,000,000 and now 1,300,000: 300,000 late, so the base moves on by that much.
  if (now_us > DueAt(show_us) + kMaxLagUs) base_ = now_us - show_us;
}

void TickPacer::Pause(uint64_t now_us) {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = now_us;
}

void TickPacer::Resume(uint64_t now_us) {
  if (!paused_) return;
  paused_ = false;
  if (now_us > pausedAt_) base_ += now_us - pausedAt_;
}

}  // namespace nordax
