#pragma once

#include <string>

#include "host/output/frame_sink.h"
#include "host/platform/safe_file.h"

namespace nordax {

// One line per frame: "<frame> <act> <screen crc> <palette crc>". The file
// takes its place when the run is committed; a FIFO or a device gets each line
// as it comes, whole.
class ChecksumSink : public FrameSink {
 public:
  // Opens the file at once, so that a path that cannot be written is known
  // before the show starts (HostError).
  explicit ChecksumSink(std::string path);
  void Frame(uint64_t number, int act, const Picture& picture) override;
  void Finish() override;
  void Commit() override { file_.Commit(); }
  void Revert() override { file_.Revert(); }
  void Settle() override { file_.Settle(); }

 private:
  // A CRC and the version of the screen or palette it was made from.
  struct Remembered {
    bool known = false;
    uint64_t version = 0;
    uint32_t crc = 0;
  };

  void Flush();

  OutputFile file_;
  std::string pending_;  // whole lines not yet written
  // A frame that wrote nothing since the one before reuses its CRCs.
  Remembered screen_;
  Remembered palette_;
};

}  // namespace nordax
