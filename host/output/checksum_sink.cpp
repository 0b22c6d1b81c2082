/*
 * Turns each frame into a text line with two CRCs and collects the lines in memory. Frame
 * recomputes a CRC only when the picture's version differs from the remembered one, then appends
 * the line; Flush writes the collected text and empties it. Finish has to run at the end, or the
 * last lines short of a full block stay unwritten.
 */
#include "host/output/checksum_sink.h"
#include "host/output/crc32.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host_error.h"

namespace nordax {
namespace {

constexpr size_t kWriteAtOnce = 1 << 16;

}  // namespace

ChecksumSink::ChecksumSink(std::string path) : file_(std::move(path)) {}

void ChecksumSink::Frame(uint64_t number, int act, const Picture& picture) {
  if (!screen_.known || screen_.version != picture.pixelsVersion) {
    screen_ = {true, picture.pixelsVersion, ScreenCrc(picture)};
  }
  if (!palette_.known || palette_.version != picture.paletteVersion) {
    palette_ = {true, picture.paletteVersion, PaletteCrc(picture)};
  }
  char line[64];
  const int length =
      std::snprintf(line, sizeof line, "%llu %d %08x %08x\n",
                    static_cast<unsigned long long>(number), act, screen_.crc, palette_.crc);
  pending_.append(line, static_cast<size_t>(length));
  // A line is at most PIPE_BUF bytes, so each reaches a pipe whole.
  if (file_.inPlace() || pending_.size() >= kWriteAtOnce) Flush();
}

void ChecksumSink::Finish() {
  Flush();
}

void ChecksumSink::Flush() {
  if (pending_.empty()) return;
  if (!file_.Write(pending_.data(), pending_.size())) {
    // Saved first, because building the message may change errno.
    const int error = errno;
    throw HostError("cannot write checksums to " + file_.path() + ": " + std::strerror(error));
  }
  pending_.clear();
}

}  // namespace nordax
