#pragma once

#include <string>

#include "host/output/frame_sink.h"
#include "host/output/safe_file.h"

namespace nordax {

// One line per frame: "<frame> <act> <screen crc> <palette crc>". The file
// takes its place when the run is committed; a FIFO or a device gets each line
// as it comes, whole.
class ChecksumSink : public FrameSink {
 public:
  // Opens the file at once, so that a path that cannot be written is known
  // before the show starts (HostError).
  explicit ChecksumSink(std::string path);
  void Frame(uint64_t number, int act, const Adapter& adapter) override;
  void Finish() override;
  void Commit() override { file_.Commit(); }

 private:
  void Flush();

  OutputFile file_;
  std::string pending_;  // whole lines not yet written
};

}  // namespace nordax
