#pragma once

#include <memory>

#include "host/output/frame_replay.h"
#include "host/output/input_log.h"
#include "nordax/core.h"

namespace nordax {

// The show played again from its start, with the keys a run had at each
// step: a show of its own for each call, the same frames with the same
// pictures as the run's.
class InputReplay : public FrameReplay {
 public:
  InputReplay(const Settings& show, std::shared_ptr<const InputLog> inputs)
      : show_(show), inputs_(std::move(inputs)) {}
  void Play(uint64_t first, uint64_t end, const FrameTaker& frame) const override;

 private:
  Settings show_;
  std::shared_ptr<const InputLog> inputs_;
};

}  // namespace nordax
