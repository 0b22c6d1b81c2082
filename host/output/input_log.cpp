/*
 * Records step inputs sparsely and replays them, matching entries by a step count kept the same
 * way on both sides.
 */
#include "host/output/input_log.h"

namespace nordax {

void InputLog::Note(const StepInput& input) {
  // A keysEnded that turns back to false is logged too.
  if (!input.keys.empty() || input.keysEnded != ended_) {
    entries_.push_back({steps_, std::string(input.keys), input.keysEnded});
    ended_ = input.keysEnded;
  }
  ++steps_;
}

StepInput InputLog::Reader::Next() {
  StepInput input;
  if (entry_ < log_.entries_.size() && log_.entries_[entry_].step == step_) {
    const Entry& e = log_.entries_[entry_++];
    input.keys = e.keys;
    ended_ = e.ended;
  }
  input.keysEnded = ended_;
  ++step_;
  return input;
}

}  // namespace nordax
