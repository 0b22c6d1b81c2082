#include "host/output/video_sink.h"

#include <sys/stat.h>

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

// A YUV matrix: its weights, and its name in a stream's tags.
struct Matrix {
  YuvMatrix weights;
  const char* tag;
};
constexpr Matrix kBt709{kMatrixBt709, "bt709"};
constexpr Matrix kBt601{kMatrixBt601, "smpte170m"};

// AVI cannot say which matrix it uses; players guess from the size.
Matrix MatrixFor(VideoFormat format, VideoSize size) {
  if (format == VideoFormat::kAvi && size.width < 1280 && size.height <= 576) return kBt601;
  return kBt709;
}

bool IsYuv(VideoFormat format) {
  return format == VideoFormat::kMp4 || format == VideoFormat::kWebm || format == VideoFormat::kAvi;
}

// ffmpeg's neighbour scaler repeats the 200 rows when the height is a whole
// multiple of 200 (as by default, 1200); it would choose other rows than
// ours for any other height, so those are sent as they are to be shown.
bool RowsRepeatedByFfmpeg(VideoSize size) {
  return size.height % kScreenHeight == 0;
}

// The rows of RGB sent for a lossless video.
int RgbRowsFor(VideoSize size) {
  return RowsRepeatedByFfmpeg(size) ? kScreenHeight : size.height;
}

std::string ScaleTo(VideoSize size) {
  return "scale=" + std::to_string(size.width) + ":" + std::to_string(size.height) +
         ":flags=neighbor";
}

// Says in the stream that it is limited-range YUV in `matrix`, so that
// players show the palette's colours.
void AppendYuvTags(std::vector<std::string>& args, Matrix matrix) {
  args.insert(args.end(), {"-colorspace", matrix.tag, "-color_primaries", matrix.tag, "-color_trc",
                           matrix.tag, "-color_range", "tv"});
}

void AppendCodec(std::vector<std::string>& args, VideoFormat format, VideoSize size, uint32_t fps) {
  if (IsYuv(format)) {
    // 4:2:2 at 200 rows becomes 4:2:0 at the full height by repeating rows.
    if (RowsRepeatedByFfmpeg(size))
      args.insert(args.end(), {"-vf", ScaleTo(size) + ",format=yuv420p"});
    AppendYuvTags(args, MatrixFor(format, size));
  }
  switch (format) {
    case VideoFormat::kMp4:
      // The picture's quality is bounded by 4:2:0 chroma, not by the
      // encoder's effort: the fast presets lose nothing measurable against
      // the lossless video, and at crf 20 the file stays small
      // (bench/video_quality.sh; the table is in the README).
      args.insert(args.end(), {"-c:v", "libx264", "-preset", "superfast", "-tune", "psnr", "-crf",
                               "20", "-movflags", "+faststart"});
      break;
    case VideoFormat::kMkv:
      // Lossless: every decoded frame is the recorded picture, bit for bit;
      // enlarged by nearest neighbour, so by whole pixels.
      args.insert(args.end(), {"-vf", ScaleTo(size), "-c:v", "ffv1", "-level", "3", "-g", "1",
                               "-slices", "4", "-slicecrc", "1", "-pix_fmt", "bgr0"});
      break;
    case VideoFormat::kWebm:
      args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", "30", "-b:v", "0", "-deadline", "good",
                               "-cpu-used", "4", "-row-mt", "1"});
      break;
    case VideoFormat::kAvi:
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

// The raw frames ffmpeg reads on standard input: their pixel format and size.
struct RawInput {
  const char* pixels;
  int width;
  int height;
};

RawInput InputFor(VideoFormat format, VideoSize size) {
  if (IsYuv(format)) {
    if (RowsRepeatedByFfmpeg(size)) return {"yuv422p", size.width, kScreenHeight};
    return {"yuv420p", size.width, size.height};
  }
  if (format == VideoFormat::kMkv) return {"rgb24", kScreenWidth, RgbRowsFor(size)};
  return {"pal8", size.width, size.height};
}

// The arguments after the program name that make ffmpeg read raw frames on
// standard input and write `path` in `format`.
std::vector<std::string> FfmpegArguments(VideoFormat format, VideoSize size, uint32_t fps,
                                         const std::string& path) {
  // -xerror: a write that fails only at the end must not end with status 0.
  std::vector<std::string> args = {"-hide_banner", "-nostats", "-loglevel", "error", "-xerror"};
  const RawInput input = InputFor(format, size);
  const std::string dimensions = std::to_string(input.width) + "x" + std::to_string(input.height);
  args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", input.pixels, "-video_size",
                           dimensions, "-framerate", std::to_string(fps), "-i", "pipe:0", "-an"});
  AppendCodec(args, format, size, fps);
  // "file:" keeps any name a file name: never an option, a protocol or a pattern.
  args.insert(args.end(), {"-f", InfoOf(format).muxer, "-y", "file:" + path});
  return args;
}

void BuildFrame(const Picture& picture, VideoFormat format, VideoSize size,
                std::vector<uint8_t>& out) {
  if (IsYuv(format)) {
    const YuvMatrix matrix = MatrixFor(format, size).weights;
    if (RowsRepeatedByFfmpeg(size)) {
      YuvFrame(picture, matrix, size.width, kScreenHeight, Chroma::k422, out);
    } else {
      YuvFrame(picture, matrix, size.width, size.height, Chroma::k420, out);
    }
  } else if (format == VideoFormat::kMkv) {
    RgbRows(picture, RgbRowsFor(size), out);
  } else {
    IndexedFrame(picture, size.width, size.height, out);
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

void VideoSink::Frame(uint64_t /*number*/, int /*act*/, const Picture& picture) {
  // A frame that wrote nothing since the one before is sent as it was.
  if (changes_.Changed(picture)) BuildFrame(picture, format_, size_, frame_);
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
