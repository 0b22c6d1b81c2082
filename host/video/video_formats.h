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

// Where ffmpeg writes a video: a file it can go back into, a pipe or a
// device it cannot, or one part of a video encoded in parts, to be joined.
enum class VideoDestination { kFile, kStream, kPart };

// One video format --record knows, by the ending of its path: everything
// that differs from one format to another is in its row.
struct VideoFormat {
  std::string_view ending;  // ".mp4", matched without regard to case
  const char* muxer;        // ffmpeg's name for the container
  int defaultScale;         // --scale when none is given
  // ffmpeg's arguments for the codec and its filters, after the input.
  void (*codec)(std::vector<std::string>& args, VideoSize size, uint32_t fps,
                VideoDestination destination);
  // Parts encoded apart join into one video by copying their streams, each
  // frame where it was (VideoPartsSink).
  bool joins;
  // What is piped to ffmpeg, and how one frame of it is made.
  RawInput (*input)(VideoSize size);
  void (*build)(const Picture& picture, VideoSize size, std::vector<uint8_t>& out);
  // The same from a picture of the input's size, 0xAARRGGBB (the text mode).
  void (*buildText)(std::span<const uint32_t> argb, VideoSize size, std::vector<uint8_t>& out);
};

std::span<const VideoFormat> VideoFormats();

// The format a --record path names by its ending; nullptr when none.
const VideoFormat* VideoFormatOf(std::string_view path);

// ".mp4, .mkv, .webm, .avi or .gif", for messages and the documents.
std::string VideoEndings();

// Whether a video of this format at `fps` holds every frame sent to it (a
// GIF above 50 a second drops some, keeping the show's speed).
bool KeepsEveryFrame(const VideoFormat& format, uint32_t fps);

// 320 x 240 times `scale`, 0 meaning the format's default.
VideoSize VideoSizeFor(const VideoFormat& format, int scale);

// The arguments after the program name that make ffmpeg read raw frames on
// standard input and write `path` in `format`; an empty path: its standard
// output. A part is encoded with `threads` threads (0: ffmpeg's choice).
std::vector<std::string> FfmpegArguments(const VideoFormat& format, VideoSize size, uint32_t fps,
                                         const std::string& path,
                                         VideoDestination destination = VideoDestination::kFile,
                                         int threads = 0);

// The arguments that join the parts a list file names (`file 'NAME'` lines,
// the names beside it) into `path` of `format`, every frame on the 1/fps grid.
std::vector<std::string> FfmpegJoinArguments(const VideoFormat& format, uint32_t fps,
                                             const std::string& list, const std::string& path);

}  // namespace nordax
