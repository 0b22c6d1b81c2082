/*
 * Plays a fresh core over the logged keys and hands the caller each frame numbered from first up
 * to, not including, end.
 */
#include "host/headless/input_replay.h"

#include <string>

#include "host/host_error.h"

namespace nordax {

void InputReplay::Play(uint64_t first, uint64_t end, const FrameTaker& frame) const {
  Core core(show_);
  InputLog::Reader keys(*inputs_);
  for (;;) {
    if (core.state() == RunState::kEnded) {
      throw HostError("the show, played again, ended before frame " + std::to_string(first));
    }
    const Tick tick = core.Step(keys.Next());
    if (!tick.frame || tick.number < first) continue;
    if (tick.number >= end || !frame(tick, core.picture())) return;
    // A later tick carrying the same number is then skipped.
    first = tick.number + 1;
  }
}

}  // namespace nordax
