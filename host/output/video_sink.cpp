#include "host/output/video_sink.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/vga.h"
#include "host/host_error.h"
#include "host/stop_signal.h"

namespace nordax {
namespace {

constexpr int kDefaultScale = 5;  // 1600 x 1200: every pixel 5 wide and 6 tall
constexpr int kDefaultGifScale = 2;
constexpr uint32_t kGifMaxFps = 50;

struct FormatInfo {
  VideoFormat format;
  std::string_view ending;
  const char* muxer;
};
constexpr std::array<FormatInfo, 5> kFormats = {{
    {VideoFormat::kMp4, ".mp4", "mp4"},
    {VideoFormat::kMkv, ".mkv", "matroska"},
    {VideoFormat::kWebm, ".webm", "webm"},
    {VideoFormat::kAvi, ".avi", "avi"},
    {VideoFormat::kGif, ".gif", "gif"},
}};

const FormatInfo& InfoOf(VideoFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats[0];
}

// The YUV matrix by its names in ffmpeg's scaler and in a stream's tags.
struct Matrix {
  const char* scaler;
  const char* tag;
};
constexpr Matrix kBt709{"bt709", "bt709"};
constexpr Matrix kBt601{"bt601", "smpte170m"};

// Converts RGB to limited-range YUV 4:2:0 with `matrix`, and says so in the
// stream, so that players show the palette's colours.
void AppendYuv420(std::vector<std::string>& args, Matrix matrix) {
  args.insert(args.end(), {"-vf",
                           std::string("scale=out_color_matrix=") + matrix.scaler +
                               ":out_range=tv:flags=accurate_rnd+full_chroma_int,format=yuv420p",
                           "-colorspace", matrix.tag, "-color_primaries", matrix.tag, "-color_trc",
                           matrix.tag, "-color_range", "tv"});
}

void AppendCodec(std::vector<std::string>& args, VideoFormat format, VideoSize size, uint32_t fps) {
  switch (format) {
    case VideoFormat::kMp4:
      AppendYuv420(args, kBt709);
      args.insert(args.end(),
                  {"-c:v", "libx264", "-preset", "fast", "-crf", "18", "-movflags", "+faststart"});
      break;
    case VideoFormat::kMkv:
      // Lossless: every decoded frame is the recorded picture, bit for bit.
      args.insert(args.end(), {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slices", "4",
                               "-slicecrc", "1", "-pix_fmt", "bgr0"});
      break;
    case VideoFormat::kWebm:
      AppendYuv420(args, kBt709);
      args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", "30", "-b:v", "0", "-deadline", "good",
                               "-cpu-used", "4", "-row-mt", "1"});
      break;
    case VideoFormat::kAvi:
      // AVI cannot say which matrix it uses; players guess from the size.
      AppendYuv420(args, size.width >= 1280 || size.height > 576 ? kBt709 : kBt601);
      args.insert(args.end(), {"-c:v", "mpeg4", "-vtag", "xvid", "-q:v", "3"});
      break;
    case VideoFormat::kGif:
      // Each frame brings its own 256 colours, so no palette has to be guessed.
      // GIF keeps frame times in hundredths, and readers play anything under
      // two as ten: above 50 frames a second, keep the speed and drop frames.
      if (fps > kGifMaxFps) args.insert(args.end(), {"-vf", "fps=" + std::to_string(kGifMaxFps)});
      args.insert(args.end(), {"-c:v", "gif"});
      break;
  }
}

// 320 x 240 times `scale`, 0 meaning the format's default.
VideoSize VideoSizeFor(VideoFormat format, int scale) {
  if (scale <= 0) scale = format == VideoFormat::kGif ? kDefaultGifScale : kDefaultScale;
  return VideoSize{320 * scale, 240 * scale};
}

// The arguments after the program name that make ffmpeg read raw frames of
// `size` on standard input and write `path` in `format`.
std::vector<std::string> FfmpegArguments(VideoFormat format, VideoSize size, uint32_t fps,
                                         const std::string& path) {
  // -xerror: a write that fails only at the end must not end with status 0.
  std::vector<std::string> args = {"-hide_banner", "-nostats", "-loglevel", "error", "-xerror"};
  const std::string pixels = format == VideoFormat::kGif ? "pal8" : "rgb24";
  const std::string dimensions = std::to_string(size.width) + "x" + std::to_string(size.height);
  args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", pixels, "-video_size", dimensions,
                           "-framerate", std::to_string(fps), "-i", "pipe:0", "-an"});
  AppendCodec(args, format, size, fps);
  // "file:" keeps any name a file name: never an option, a protocol or a pattern.
  args.insert(args.end(), {"-f", InfoOf(format).muxer, "-y", "file:" + path});
  return args;
}

// Scales a frame by nearest neighbour: 3 bytes red, green, blue per pixel for
// every format but GIF; for GIF palette indices (one index for all registers
// of one colour) followed by the palette as 256 native-endian words
// 0xAARRGGBB, so that each frame keeps its exact colours.
void ScaleFrame(const Adapter& adapter, VideoFormat format, VideoSize size,
                std::vector<uint8_t>& out) {
  const bool indexed = format == VideoFormat::kGif;
  const size_t depth = indexed ? 1 : 3;
  const size_t row_bytes = static_cast<size_t>(size.width) * depth;
  const size_t picture_bytes = row_bytes * static_cast<size_t>(size.height);
  out.resize(picture_bytes + (indexed ? 256 * 4 : 0));
  std::array<std::array<uint8_t, 3>, 256> rgb{};
  for (size_t i = 0; i < 256; ++i) {
    rgb[i] = {static_cast<uint8_t>(Component8(adapter.dac[i].red)),
              static_cast<uint8_t>(Component8(adapter.dac[i].green)),
              static_cast<uint8_t>(Component8(adapter.dac[i].blue))};
  }
  // Registers of the same colour share one index: ffmpeg's GIF encoder mixes
  // up the pixels of palette entries that repeat a colour.
  std::array<uint8_t, 256> index{};
  for (size_t i = 0; i < 256; ++i) {
    index[i] = static_cast<uint8_t>(i);
    for (size_t j = 0; j < i; ++j) {
      if (rgb[j] == rgb[i]) {
        index[i] = static_cast<uint8_t>(j);
        break;
      }
    }
  }
  const size_t repeat = static_cast<size_t>(size.width) / kScreenWidth;
  int built = -1;
  for (int y = 0; y < size.height; ++y) {
    uint8_t* row = out.data() + static_cast<size_t>(y) * row_bytes;
    const int source = y * kScreenHeight / size.height;
    if (source == built) {
      std::memcpy(row, row - row_bytes, row_bytes);
      continue;
    }
    const uint8_t* pixels = adapter.vga.data() + static_cast<size_t>(source) * kScreenWidth;
    uint8_t* at = row;
    for (size_t x = 0; x < kScreenWidth; ++x) {
      for (size_t k = 0; k < repeat; ++k) {
        if (indexed) {
          *at++ = index[pixels[x]];
        } else {
          std::memcpy(at, rgb[pixels[x]].data(), 3);
          at += 3;
        }
      }
    }
    built = source;
  }
  if (indexed) {
    for (size_t i = 0; i < 256; ++i) {
      const uint32_t argb =
          0xff000000u | uint32_t{rgb[i][0]} << 16 | uint32_t{rgb[i][1]} << 8 | uint32_t{rgb[i][2]};
      std::memcpy(out.data() + picture_bytes + 4 * i, &argb, 4);
    }
  }
}

}  // namespace

bool VideoFormatOf(std::string_view path, VideoFormat& format) {
  auto same_letters = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  };
  for (const FormatInfo& info : kFormats) {
    if (path.size() > info.ending.size() &&
        std::equal(info.ending.begin(), info.ending.end(), path.end() - info.ending.size(),
                   [&](char e, char p) { return same_letters(p, e); })) {
      format = info.format;
      return true;
    }
  }
  return false;
}

VideoSink::VideoSink(std::string path, VideoFormat format, int scale, uint32_t fps)
    : path_(std::move(path)), format_(format), size_(VideoSizeFor(format, scale)) {
  const char* search_path = std::getenv("PATH");
  const std::string ffmpeg = FindProgram("ffmpeg", search_path ? search_path : "/usr/bin:/bin");
  if (ffmpeg.empty()) {
    throw HostError("cannot record " + path_ +
                    ": the ffmpeg program is not on PATH (install the package ffmpeg)");
  }
  // ffmpeg writes the temporary file (or a FIFO or device in place, which
  // stays open here until ffmpeg is done, so a reader sees the end only then).
  file_ = std::make_unique<OutputFile>(path_);
  ffmpeg_ = std::make_unique<ChildProcess>(
      ffmpeg, FfmpegArguments(format_, size_, fps, file_->writing_path()));
}

VideoSink::~VideoSink() {
  if (!done_) ffmpeg_->Kill();
}

void VideoSink::Fail(const std::string& reason) {
  done_ = true;
  ThrowIfStopped();  // ffmpeg ended by the signal that ends the program
  throw HostError("cannot record " + path_ + ": " + reason);
}

void VideoSink::Frame(uint64_t /*number*/, int /*act*/, const Adapter& adapter) {
  ScaleFrame(adapter, format_, size_, frame_);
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
