#pragma once

#include <cstdio>
#include <string>

#include "host/output/frame_sink.h"

namespace nordax {

// One line per frame: "<frame> <act> <screen crc> <palette crc>".
class ChecksumSink : public FrameSink {
 public:
  // Opens the file at once, so that a path that cannot be written is known
  // before the show starts (HostError).
  explicit ChecksumSink(std::string path);
  ~ChecksumSink() override;
  void Frame(uint64_t number, int act, const Adapter& adapter) override;
  void Finish() override;

 private:
  [[noreturn]] void Fail(const char* what);

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace nordax
