#include "host/output/video_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host_error.h"
#include "host/output/video_frame.h"
#include "host/stop_signal.h"
#include "nordax/core.h"

namespace nordax {
namespace {

bool SameFile(int a, int b) {
  struct stat sa {
  }, sb{};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

VideoSink::VideoSink(std::string path, const VideoFormat& format, int scale, uint32_t fps)
    : path_(std::move(path)), format_(format), size_(VideoSizeFor(format, scale)) {
  const char* search_path = std::getenv("PATH");
  const std::string ffmpeg = FindProgram("ffmpeg", search_path ? search_path : "/usr/bin:/bin");
  if (ffmpeg.empty()) {
    throw HostError("cannot record " + path_ +
                    ": the ffmpeg program is not on PATH (install the package ffmpeg)");
  }
  // ffmpeg writes the temporary file; a FIFO or a device written in place
  // (standard output through a link among them) it writes through our own
  // descriptor as its standard output, which stays open here until ffmpeg is
  // done, so a reader sees the end only then.
  file_ = std::make_unique<OutputFile>(path_);
  if (file_->in_place() && SameFile(file_->descriptor(), STDOUT_FILENO)) {
    throw HostError("cannot record " + path_ +
                    ": it leads to standard output, where the show's text goes too; record to a "
                    "file, or to a descriptor of its own (--record /dev/fd/3 3>video)");
  }
  if (file_->in_place()) {
    ffmpeg_ = std::make_unique<ChildProcess>(ffmpeg, FfmpegArguments(format_, size_, fps, ""),
                                             file_->descriptor());
  } else {
    ffmpeg_ = std::make_unique<ChildProcess>(
        ffmpeg, FfmpegArguments(format_, size_, fps, file_->writing_path()));
  }
}

VideoSink::~VideoSink() {
  if (!done_) ffmpeg_->Kill();
}

void VideoSink::Fail(const std::string& reason) {
  done_ = true;
  ThrowIfStopped();  // ffmpeg ended by the signal that ends the program
  throw HostError("cannot record " + path_ + ": " + reason);
}

void VideoSink::Frame(uint64_t /*number*/, int /*act*/, const Picture& picture) {
  // A frame that wrote nothing since the one before is sent as it was.
  if (changes_.Changed(picture)) format_.build(picture, size_, frame_);
  if (ffmpeg_->Write(frame_.data(), frame_.size())) {
    ++frames_;
    return;
  }
  const int error = errno;
  if (error != EPIPE) {
    ffmpeg_->Kill();
    Fail(std::string("writing to ffmpeg: ") + std::strerror(error));
  }
  // ffmpeg stopped reading: it has ended or is about to; it says why.
  const ChildProcess::Result result = ffmpeg_->Finish();
  Fail("ffmpeg stopped (" + result.how + ")" +
       (result.message.empty() ? std::string() : ": " + result.message));
}

void VideoSink::Finish() {
  if (done_) return;
  if (frames_ == 0) {
    ffmpeg_->Kill();
    Fail("no frame was shown, so there is no video");
  }
  const ChildProcess::Result result = ffmpeg_->Finish();
  if (!result.success) {
    Fail("ffmpeg failed (" + result.how + ")" +
         (result.message.empty() ? std::string() : ": " + result.message));
  }
  done_ = true;
  struct stat written {};
  if (!file_->in_place() &&
      (stat(file_->writing_path().c_str(), &written) != 0 || written.st_size == 0)) {
    Fail("ffmpeg wrote nothing");
  }
}

void VideoSink::Commit() {
  file_->Commit();
}

}  // namespace nordax
