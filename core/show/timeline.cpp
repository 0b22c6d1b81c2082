/*
 * Runs a private Core ahead, noting where acts start and keeping a state at regular frames, so
 * that Seek can bring another Core to a frame by loading the state at or before it and stepping
 * the rest.
 */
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
      if (actStarts_.empty() || actStarts_.back().act != tick.act) {
        actStarts_.push_back({tick.number, tick.act});
      }
      if (tick.number % kStateEvery == 0) states_.push_back(learner_->SaveState());
      frames_ = tick.number + 1;
    }
    if (learner_->state() != RunState::kRunning) {
      learnt_ = true;
      // The loop tests learnt_ before it touches learner_, so later calls never reach the freed
      // Core.
      learner_.reset();
    }
  }
  return learnt_;
}

std::optional<uint64_t> Timeline::FirstFrameOf(int act) const {
  for (const ActStart& start : actStarts_) {
    if (start.act == act) return start.frame;
  }
  return std::nullopt;
}

bool Timeline::LearnTo(uint64_t frame) {
  Learn([&] { return frames_ <= frame; });
  // False when the learner stopped running before it reached this frame.
  return frame < frames_;
}

bool Timeline::Seek(Core& core, uint64_t frame) {
  if (!LearnTo(frame)) return false;
  // Were kStateEvery 100, frame 250 would load states_[2], kept at frame 200, and step on to 250.
  const std::vector<uint8_t>& state = states_[static_cast<size_t>(frame / kStateEvery)];
  if (!core.LoadState(state).empty()) return false;
  for (uint64_t at = frame / kStateEvery * kStateEvery; at < frame;) {
    const Tick tick = core.Step();
    if (tick.frame) at = tick.number;
  }
  core.TellConsole();
  return true;
}

}  // namespace nordax
