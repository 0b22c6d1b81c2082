#include "host/output/checksum_sink.h"

#include <cerrno>
#include <cstring>

#include "host/host_error.h"

namespace nordax {

ChecksumSink::ChecksumSink(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "w");
  if (file_ == nullptr) {
    throw HostError("cannot write checksums to " + path_ + ": " + std::strerror(errno));
  }
}

// Not finished: the run failed, and a partial file would pass for a whole one.
ChecksumSink::~ChecksumSink() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  std::remove(path_.c_str());
}

void ChecksumSink::Fail(const char* what) {
  const std::string reason = std::strerror(errno);
  std::fclose(file_);
  file_ = nullptr;
  std::remove(path_.c_str());  // a broken file is worse than none
  throw HostError(std::string(what) + " " + path_ + ": " + reason);
}

void ChecksumSink::Frame(uint64_t number, int act, const Adapter& adapter) {
  if (std::fprintf(file_, "%llu %d %08x %08x\n", static_cast<unsigned long long>(number), act,
                   ScreenCrc(adapter), PaletteCrc(adapter)) < 0) {
    Fail("cannot write checksums to");
  }
}

void ChecksumSink::Finish() {
  if (file_ == nullptr) return;
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) Fail("cannot write checksums to");
  if (std::fclose(file_) != 0) {
    file_ = nullptr;
    std::remove(path_.c_str());
    throw HostError("cannot write checksums to " + path_);
  }
  file_ = nullptr;
}

}  // namespace nordax
