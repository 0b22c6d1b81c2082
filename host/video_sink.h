#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/child_process.h"
#include "host/frame_sink.h"

namespace nordax {

enum class VideoFormat { kMp4, kMkv, kWebm, kAvi, kGif };

// The format a --record path names by its ending; false when it names none.
bool VideoFormatOf(std::string_view path, VideoFormat& format);

// The picture size: 320 x 240 times `scale`, 0 meaning the format's default
// (1600 x 1200, every pixel 5 wide and 6 tall; 640 x 480 for a GIF).
struct VideoSize {
  int width;
  int height;
};
VideoSize VideoSizeFor(VideoFormat format, int scale);

// The arguments after the program name that make ffmpeg read raw frames of
// `size` on standard input and write `path` in `format`.
std::vector<std::string> FfmpegArguments(VideoFormat format, VideoSize size, uint32_t fps,
                                         const std::string& path);

// Scales a frame by nearest neighbour: 3 bytes red, green, blue per pixel for
// every format but GIF; for GIF palette indices (one index for all registers
// of one colour) followed by the palette as 256 native-endian words
// 0xAARRGGBB, so that each frame keeps its exact colours.
void ScaleFrame(const Adapter& adapter, VideoFormat format, VideoSize size,
                std::vector<uint8_t>& out);

// One video of every frame, made by the ffmpeg found on PATH.
class VideoSink : public FrameSink {
 public:
  // Finds ffmpeg, checks that `path` can be written and starts ffmpeg; throws
  // HostError before the show starts when any of that fails.
  VideoSink(std::string path, VideoFormat format, int scale, uint32_t fps);
  ~VideoSink() override;  // without Finish: the output is broken, so removed
  void Frame(uint64_t number, int act, const Adapter& adapter) override;
  void Finish() override;

 private:
  [[noreturn]] void Fail(const std::string& reason);

  std::string path_;
  VideoFormat format_;
  VideoSize size_;
  std::unique_ptr<ChildProcess> ffmpeg_;
  std::vector<uint8_t> frame_;
  uint64_t frames_ = 0;
  bool done_ = false;
};

}  // namespace nordax
