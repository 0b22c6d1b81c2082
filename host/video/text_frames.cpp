/*
 * Turns the text screen into video frames in three steps: indexed pixels, sharply scaled ARGB,
 * then the format's own layout. The buffers are kept between calls, and an unchanged screen
 * version skips all three.
 */
#include "host/video/text_frames.h"

#include <array>

#include "host/player/xrgb.h"
#include "host/text/console_font.h"
#include "host/text/text_screen.h"

namespace nordax {

TextFrames::TextFrames(const VideoFormat& format, VideoSize size) : format_(format), size_(size) {
  const RawInput input = format.input(size);
  scaler_.Resize(input.width, input.height, TextScreen::kWidth, TextScreen::kHeight);
  cells_.resize(size_t{TextScreen::kWidth} * TextScreen::kHeight);
  argb_.resize(static_cast<size_t>(input.width) * static_cast<size_t>(input.height));
}

const std::vector<uint8_t>& TextFrames::Of(const TextScreen& screen) {
  // version_ starts empty, which equals no number, so the first call builds. The returned
  // reference shows new contents after a later rebuild.
  if (version_ == screen.version()) return frame_;
  constexpr uint8_t kInk = 1;
  screen.RenderIndexed(ConsoleFont(), cells_, kInk);
  std::array<uint32_t, 256> colours{};
  colours.fill(0xff000000u);
  colours[kInk] = 0xff000000u | Xrgb(screen.colour());
  scaler_.Scale(cells_.data(), colours, argb_.data(), static_cast<size_t>(scaler_.width()));
  format_.buildText(argb_, size_, frame_);
  version_ = screen.version();
  return frame_;
}

}  // namespace nordax
