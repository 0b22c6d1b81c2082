#include <algorithm>

#include "nordax/core.h"

namespace nordax {

Timeline::Timeline(const Settings& settings)
    : settings_(settings), learner_(std::make_unique<Core>(settings)) {}

Timeline::~Timeline() = default;

// Each frame reached is noted; every kStateEvery-th is kept as a state, as
// the show is just after the step that showed it.
bool Timeline::Learn(const std::function<bool()>& more) {
  while (!learnt_ && more()) {
    const Tick tick = learner_->Step();
    if (tick.frame) {
      if (!firstFrames_[static_cast<size_t>(tick.act)]) {
        firstFrames_[static_cast<size_t>(tick.act)] = tick.number;
      }
      if (tick.number % kStateEvery == 0) states_.push_back(learner_->SaveState());
      frames_ = tick.number + 1;
    }
    if (learner_->state() != RunState::kRunning) {
      learnt_ = true;
      learner_.reset();
    }
  }
  return learnt_;
}

std::optional<uint64_t> Timeline::FirstFrameOf(int act) const {
  if (act < 1 || act > kActCount) return std::nullopt;
  return firstFrames_[static_cast<size_t>(act)];
}

bool Timeline::LearnTo(uint64_t frame) {
  Learn([&] { return frames_ <= frame; });
  return frame < frames_;
}

bool Timeline::Seek(Core& core, uint64_t frame) {
  if (!LearnTo(frame)) return false;
  const std::vector<uint8_t>& state = states_[frame / kStateEvery];
  if (!core.LoadState(state).empty()) return false;
  for (uint64_t at = frame / kStateEvery * kStateEvery; at < frame;) {
    const Tick tick = core.Step();
    if (tick.frame) at = tick.number;
  }
  core.TellConsole();
  return true;
}

}  // namespace nordax
