#include "host/video/video_sink.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/host_error.h"
#include "host/platform/environment.h"
#include "host/platform/safe_file.h"
#include "host/platform/signals.h"
#include "host/platform/utf8_path.h"
#include "host/video/video_frame.h"
#include "nordax/core.h"

namespace nordax {

VideoOutput OpenVideoOutput(const std::string& path) {
  VideoOutput out;
  out.ffmpeg = FindProgram("ffmpeg", ProgramSearchPath());
  if (out.ffmpeg.empty()) {
    throw HostError("cannot record " + path +
                    ": the ffmpeg program is not on PATH (install the package ffmpeg)");
  }
  out.file = std::make_unique<OutputFile>(path);
  if (out.file->inPlace() && SameOpenFile(out.file->descriptor(), 1)) {
    throw HostError("cannot record " + path +
                    ": it leads to standard output, where the show's text goes too; record to a "
                    "file, or to a descriptor of its own (--record /dev/fd/3 3>video.mp4)");
  }
  return out;
}

std::string FfmpegFailure(const std::string& what, const ChildProcess::Result& result) {
  return what + " (" + result.how + ")" +
         (result.message.empty() ? std::string() : ": " + result.message);
}

// ffmpeg's progress report ends with "progress=end"; its last "frame=" line
// before that counts every frame decoded. Decoded, not copied: a video cut
// short by a few bytes still holds every packet, but its last frame no
// longer decodes.
uint64_t CountVideoFrames(const std::string& ffmpeg, const std::string& path) {
  std::FILE* report = std::tmpfile();
  if (report == nullptr)
    throw HostError("cannot count the frames of " + path + ": no temporary file");
  ChildProcess::Result result;
  {
    ChildProcess counter(
        ffmpeg,
        {"-hide_banner", "-nostats", "-loglevel", "error", "-i", "file:" + path, "-map", "0:v:0",
         "-fps_mode", "passthrough", "-f", "null", "-progress", "pipe:1", "-"},
        fileno(report));
    result = counter.Finish();
  }
  std::rewind(report);
  uint64_t frames = 0;
  bool ended = false;
  char line[256];
  while (std::fgets(line, sizeof line, report) != nullptr) {
    unsigned long long n = 0;
    if (std::sscanf(line, "frame=%llu", &n) == 1) frames = n;
    if (std::strncmp(line, "progress=end", 12) == 0) ended = true;
  }
  std::fclose(report);
  ThrowIfStopped();
  if (!result.success || !ended) {
    throw HostError(FfmpegFailure("ffmpeg cannot read the video it made", result));
  }
  return frames;
}

VideoSink::VideoSink(std::string path, const VideoFormat& format, int scale, uint32_t fps)
    : path_(std::move(path)),
      format_(format),
      size_(VideoSizeFor(format, scale)),
      fps_(fps),
      text_(format, size_) {
  VideoOutput out = OpenVideoOutput(path_);
  file_ = std::move(out.file);
  ffmpegPath_ = out.ffmpeg;
  // ffmpeg writes the temporary file; a FIFO or a device written in place
  // (standard output through a link among them) it writes through our own
  // descriptor as its standard output, which stays open here until ffmpeg is
  // done, so a reader sees the end only then.
  if (file_->inPlace()) {
    ffmpeg_ = std::make_unique<ChildProcess>(out.ffmpeg, FfmpegArguments(format_, size_, fps, ""),
                                             file_->descriptor());
  } else {
    ffmpeg_ = std::make_unique<ChildProcess>(
        out.ffmpeg, FfmpegArguments(format_, size_, fps, file_->writingPath()));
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
  Send(frame_);
}

void VideoSink::TextFrame(int /*act*/, const TextScreen& screen) {
  Send(text_.Of(screen));
}

void VideoSink::Send(const std::vector<uint8_t>& frame) {
  if (ffmpeg_->Write(frame.data(), frame.size())) {
    ++frames_;
    return;
  }
  const int error = errno;
  if (error != EPIPE) {
    ffmpeg_->Kill();
    Fail(std::string("writing to ffmpeg: ") + std::strerror(error));
  }
  // ffmpeg stopped reading: it has ended or is about to, and says why; one
  // that goes on without reading is ended.
  const ChildProcess::Result result = ffmpeg_->FinishAfterItStoppedReading();
  Fail(FfmpegFailure("ffmpeg stopped", result));
}

void VideoSink::Finish() {
  if (done_) return;
  if (frames_ == 0) {
    ffmpeg_->Kill();
    Fail("no frame was shown, so there is no video");
  }
  const ChildProcess::Result result = ffmpeg_->Finish();
  if (!result.success) {
    Fail(FfmpegFailure("ffmpeg failed", result));
  }
  done_ = true;
  if (file_->inPlace()) return;  // cannot be read back
  struct stat written {};
  if (stat(file_->writingPath().c_str(), &written) != 0 || written.st_size == 0) {
    Fail("ffmpeg wrote nothing");
  }
  // A video is whole only with every frame the show showed.
  if (!KeepsEveryFrame(format_, fps_)) return;
  uint64_t held = 0;
  try {
    held = CountVideoFrames(ffmpegPath_, file_->writingPath());
  } catch (const HostError& e) {
    Fail(e.what());
  }
  if (held != frames_) {
    Fail("the video ffmpeg made holds " + std::to_string(held) + " frames, not the " +
         std::to_string(frames_) + " shown");
  }
}

void VideoSink::Commit() {
  file_->Commit();
}

std::string VideoSink::Wrote() const {
  return VideoSummary(path_, frames_, fps_, file_->inPlace() ? -1 : FileBytes(path_));
}

int64_t FileBytes(const std::string& path) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(Utf8Path(path), error);
  return error ? -1 : static_cast<int64_t>(bytes);
}

}  // namespace nordax
