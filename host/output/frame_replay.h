#pragma once

#include <cstdint>
#include <functional>

#include "nordax/core.h"

namespace nordax {

// The show played again as a run played it, for an output that makes its
// frames in parts once the show has ended (an mp4 encoded side by side):
// outputs take frames, and make no show of their own.
class FrameReplay {
 public:
  virtual ~FrameReplay() = default;
  // Plays the show again and hands over every frame numbered `first` to
  // `end` - 1 (of the whole show) in order, while `frame` returns true.
  // Threads may call it side by side. Throws HostError when the show played
  // again ends first.
  using FrameTaker = std::function<bool(const Tick& tick, const Picture& picture)>;
  virtual void Play(uint64_t first, uint64_t end, const FrameTaker& frame) const = 0;
};

}  // namespace nordax
