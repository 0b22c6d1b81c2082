#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// The picture size: by default 1600 x 1200, every pixel 5 wide and 6 tall
// (640 x 480 for a GIF); --scale N makes it N times 320 x 240.
struct VideoSize {
  int width;
  int height;
};

// The raw frames ffmpeg reads on standard input: their pixel format and size.
struct RawInput {
  const char* pixels;
  int width;
  int height;
};

// One video format --record knows, by the ending of its path: everything
// that differs from one format to another is in its row.
struct VideoFormat {
  std::string_view ending;  // ".mp4", matched without regard to case
  const char* muxer;        // ffmpeg's name for the container
  int default_scale;        // --scale when none is given
  // ffmpeg's arguments for the codec and its filters, after the input, for
  // an output that can be gone back into (a file) or not (a pipe, a device).
  void (*codec)(std::vector<std::string>& args, VideoSize size, uint32_t fps, bool seekable);
  // What is piped to ffmpeg, and how one frame of it is made.
  RawInput (*input)(VideoSize size);
  void (*build)(const Picture& picture, VideoSize size, std::vector<uint8_t>& out);
};

std::span<const VideoFormat> VideoFormats();

// The format a --record path names by its ending; nullptr when none.
const VideoFormat* VideoFormatOf(std::string_view path);

// ".mp4, .mkv, .webm, .avi or .gif", for messages and the documents.
std::string VideoEndings();

// 320 x 240 times `scale`, 0 meaning the format's default.
VideoSize VideoSizeFor(const VideoFormat& format, int scale);

// The arguments after the program name that make ffmpeg read raw frames on
// standard input and write `path` in `format`; an empty path: its standard
// output.
std::vector<std::string> FfmpegArguments(const VideoFormat& format, VideoSize size, uint32_t fps,
                                         const std::string& path);

}  // namespace nordax
