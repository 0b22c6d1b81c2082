#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/output/child_process.h"
#include "host/output/frame_sink.h"
#include "host/output/safe_file.h"

namespace nordax {

enum class VideoFormat { kMp4, kMkv, kWebm, kAvi, kGif };

// The format a --record path names by its ending; false when it names none.
bool VideoFormatOf(std::string_view path, VideoFormat& format);

// The picture size: by default 1600 x 1200, every pixel 5 wide and 6 tall
// (640 x 480 for a GIF); --scale N makes it N times 320 x 240.
struct VideoSize {
  int width;
  int height;
};

// One video of every frame, made by the ffmpeg found on PATH.
class VideoSink : public FrameSink {
 public:
  // Finds ffmpeg, opens `path` (see OutputFile) and starts ffmpeg on it;
  // throws HostError before the show starts when any of that fails.
  VideoSink(std::string path, VideoFormat format, int scale, uint32_t fps);
  ~VideoSink() override;  // a running ffmpeg is killed; an uncommitted video removed
  void Frame(uint64_t number, int act, const Picture& picture) override;
  void Finish() override;  // ffmpeg completes the video
  void Commit() override;

 private:
  [[noreturn]] void Fail(const std::string& reason);

  std::string path_;
  VideoFormat format_;
  VideoSize size_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<ChildProcess> ffmpeg_;
  std::vector<uint8_t> frame_;
  PictureChanges changes_;  // since the picture frame_ shows
  uint64_t frames_ = 0;
  bool done_ = false;
};

}  // namespace nordax
