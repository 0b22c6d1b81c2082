#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/text/sharp_scaler.h"
#include "host/video/video_formats.h"

namespace nordax {

class TextScreen;

// The text mode as frames of a video: the screen drawn in the console font
// and scaled sharply, as the window draws it, to the size sent to ffmpeg.
class TextFrames {
 public:
  TextFrames(const VideoFormat& format, VideoSize size);

  // The frame of `screen`, built again only when the screen changed.
  const std::vector<uint8_t>& Of(const TextScreen& screen);

 private:
  const VideoFormat& format_;
  VideoSize size_;
  SharpScaler scaler_;
  std::vector<uint8_t> cells_;  // the screen's pixels: 0, or the ink
  std::vector<uint32_t> argb_;
  std::vector<uint8_t> frame_;
  std::optional<uint64_t> version_;  // of the screen frame_ shows
};

}  // namespace nordax
