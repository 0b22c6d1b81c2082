#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/output/frame_sink.h"
#include "host/platform/child_process.h"
#include "host/platform/safe_file.h"
#include "host/video/text_frames.h"
#include "host/video/video_formats.h"

namespace nordax {

// What a video starts from: the ffmpeg found on PATH, and the file opened
// (see OutputFile), never our own standard output, where the show's text
// goes. Throws HostError before the show starts when any of that fails.
struct VideoOutput {
  std::string ffmpeg;
  std::unique_ptr<OutputFile> file;
};
VideoOutput OpenVideoOutput(const std::string& path);

// "ffmpeg failed (exit status 1): its first line of errors".
std::string FfmpegFailure(const std::string& what, const ChildProcess::Result& result);

// The frames the video file at `path` holds, counted by `ffmpeg` copying its
// stream (nothing is decoded). Throws HostError when it cannot be read.
uint64_t CountVideoFrames(const std::string& ffmpeg, const std::string& path);

// The size of the file at `path` in bytes, or -1.
int64_t FileBytes(const std::string& path);

// One video of every frame, made by the ffmpeg found on PATH.
class VideoSink : public FrameSink {
 public:
  // Finds ffmpeg, opens `path` (see OutputFile) and starts ffmpeg on it;
  // throws HostError before the show starts when any of that fails.
  VideoSink(std::string path, const VideoFormat& format, int scale, uint32_t fps);
  ~VideoSink() override;  // a running ffmpeg is killed; an uncommitted video removed
  void Frame(uint64_t number, int act, const Picture& picture) override;
  void TextFrame(int act, const TextScreen& screen) override;
  void Finish() override;  // ffmpeg completes the video
  void Commit() override;
  void Revert() override { file_->Revert(); }
  void Settle() override { file_->Settle(); }
  std::string Wrote() const override;

 private:
  [[noreturn]] void Fail(const std::string& reason);
  void Send(const std::vector<uint8_t>& frame);

  std::string path_;
  const VideoFormat& format_;
  VideoSize size_;
  uint32_t fps_;
  std::string ffmpegPath_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<ChildProcess> ffmpeg_;
  std::vector<uint8_t> frame_;
  PictureChanges changes_;  // since the picture frame_ shows
  TextFrames text_;
  uint64_t frames_ = 0;
  bool done_ = false;
};

}  // namespace nordax
