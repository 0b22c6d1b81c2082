#pragma once

#include <string>

#include "host/output/frame_sink.h"

namespace nordax {

// An indexed 320 x 200 PNG per frame: DIR/000000.png, DIR/000001.png, ...,
// each put in place once it is whole.
class PngDirectorySink : public FrameSink {
 public:
  // Makes the directory if needed and checks that it can be written and
  // holds no frames yet (HostError otherwise), before the show starts.
  explicit PngDirectorySink(std::string directory);
  void Frame(uint64_t number, int act, const Adapter& adapter) override;

 private:
  std::string directory_;
};

}  // namespace nordax
