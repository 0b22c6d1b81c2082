#include "host/video/video_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "host/video/video_frame.h"

namespace nordax {
namespace {

constexpr int kDefaultScale = 5;  // 1600 x 1200: every pixel 5 wide and 6 tall
constexpr int kDefaultGifScale = 2;
constexpr uint32_t kGifMaxFps = 50;

// A YUV matrix: its weights, and its name in a stream's tags.
struct Matrix {
  YuvMatrix weights;
  const char* tag;
};
constexpr Matrix kBt709{kMatrixBt709, "bt709"};
constexpr Matrix kBt601{kMatrixBt601, "smpte170m"};

// The rows sent: the text mode's 400, each whole (mode 13h's 200 twice
// over), which ffmpeg's neighbour scaler repeats when the height is a whole
// multiple of them (as by default, 1200); it would choose other rows than
// ours for any other height, so those are sent as they are to be shown.
constexpr int kSentRows = 400;

bool RowsRepeatedByFfmpeg(VideoSize size) {
  return size.height % kSentRows == 0;
}

int SentRows(VideoSize size) {
  return RowsRepeatedByFfmpeg(size) ? kSentRows : size.height;
}

std::string ScaleTo(VideoSize size) {
  return "scale=" + std::to_string(size.width) + ":" + std::to_string(size.height) +
         ":flags=neighbor";
}

// --- YUV: H.264, VP9 and MPEG-4, in the matrix of their stream's tags.

// AVI cannot say which matrix it uses; players guess from the size.
Matrix Bt601WhereSmall(VideoSize size) {
  return size.width < 1280 && size.height <= 576 ? kBt601 : kBt709;
}
Matrix Bt709(VideoSize /*size*/) {
  return kBt709;
}

// 4:2:2 at 200 rows becomes 4:2:0 at the full height by repeating rows; the
// stream says it is limited-range YUV in `matrix`, so that players show the
// palette's colours.
void AppendYuv(std::vector<std::string>& args, VideoSize size, Matrix matrix) {
  if (RowsRepeatedByFfmpeg(size))
    args.insert(args.end(), {"-vf", ScaleTo(size) + ",format=yuv420p"});
  args.insert(args.end(), {"-colorspace", matrix.tag, "-color_primaries", matrix.tag, "-color_trc",
                           matrix.tag, "-color_range", "tv"});
}

RawInput YuvInput(VideoSize size) {
  if (RowsRepeatedByFfmpeg(size)) return {"yuv422p", size.width, kSentRows};
  return {"yuv420p", size.width, size.height};
}

Chroma SentChroma(VideoSize size) {
  return RowsRepeatedByFfmpeg(size) ? Chroma::k422 : Chroma::k420;
}

void BuildYuv(const Picture& picture, VideoSize size, Matrix matrix, std::vector<uint8_t>& out) {
  YuvFrame(picture, matrix.weights, size.width, SentRows(size), SentChroma(size), out);
}

void BuildYuvText(std::span<const uint32_t> argb, VideoSize size, Matrix matrix,
                  std::vector<uint8_t>& out) {
  YuvFromArgb(argb, matrix.weights, size.width, SentRows(size), SentChroma(size), out);
}

// The mp4 movie's own timescale, which its edit lists are counted in: by
// default milliseconds, which would put parts joined after the first off the
// 1/fps grid by up to half a millisecond a part. ffmpeg's track timescale,
// the rate doubled until it is at least 10000, keeps every frame on it.
std::string MovieTimescale(uint32_t fps) {
  uint64_t scale = fps;
  while (scale < 10000) scale *= 2;
  return std::to_string(scale);
}

void Mp4Codec(std::vector<std::string>& args, VideoSize size, uint32_t fps,
              VideoDestination destination) {
  AppendYuv(args, size, kBt709);
  // superfast takes about half the time of veryfast for a file of like
  // size; its quality against the lossless video is in the README
  // (bench/video_quality.sh).
  // The index goes first where the file can be gone back into; into a pipe
  // or a device, each part of the video carries its own.
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "superfast", "-tune", "psnr", "-crf", "20",
                           "-movie_timescale", MovieTimescale(fps)});
  // A part is only read again by the join, which puts the index first.
  if (destination == VideoDestination::kFile) args.insert(args.end(), {"-movflags", "+faststart"});
  if (destination == VideoDestination::kStream) {
    args.insert(args.end(), {"-movflags", "+frag_keyframe+empty_moov"});
  }
}

void WebmCodec(std::vector<std::string>& args, VideoSize size, uint32_t /*fps*/,
               VideoDestination /*destination*/) {
  AppendYuv(args, size, kBt709);
  args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", "30", "-b:v", "0", "-deadline", "good",
                           "-cpu-used", "4", "-row-mt", "1"});
}

void AviCodec(std::vector<std::string>& args, VideoSize size, uint32_t /*fps*/,
              VideoDestination /*destination*/) {
  AppendYuv(args, size, Bt601WhereSmall(size));
  args.insert(args.end(), {"-c:v", "mpeg4", "-vtag", "xvid", "-q:v", "3"});
}

void BuildBt709(const Picture& picture, VideoSize size, std::vector<uint8_t>& out) {
  BuildYuv(picture, size, Bt709(size), out);
}
void BuildAvi(const Picture& picture, VideoSize size, std::vector<uint8_t>& out) {
  BuildYuv(picture, size, Bt601WhereSmall(size), out);
}
void BuildBt709Text(std::span<const uint32_t> argb, VideoSize size, std::vector<uint8_t>& out) {
  BuildYuvText(argb, size, Bt709(size), out);
}
void BuildAviText(std::span<const uint32_t> argb, VideoSize size, std::vector<uint8_t>& out) {
  BuildYuvText(argb, size, Bt601WhereSmall(size), out);
}

// --- Lossless: every decoded frame is the recorded picture, bit for bit;
// enlarged by nearest neighbour, so by whole pixels.

void MkvCodec(std::vector<std::string>& args, VideoSize size, uint32_t /*fps*/,
              VideoDestination /*destination*/) {
  args.insert(args.end(), {"-vf", ScaleTo(size), "-c:v", "ffv1", "-level", "3", "-g", "1",
                           "-slices", "4", "-slicecrc", "1", "-pix_fmt", "bgr0"});
}

// At the video's width: the text mode's columns are scaled sharply here.
RawInput RgbInput(VideoSize size) {
  return {"rgb24", size.width, SentRows(size)};
}

void BuildRgb(const Picture& picture, VideoSize size, std::vector<uint8_t>& out) {
  RgbRows(picture, size.width, SentRows(size), out);
}

void BuildRgbText(std::span<const uint32_t> argb, VideoSize /*size*/, std::vector<uint8_t>& out) {
  RgbFromArgb(argb, out);
}

// --- GIF: each frame brings its own 256 colours, so no palette has to be
// guessed. GIF keeps frame times in hundredths, and readers play anything
// under two as ten: above 50 frames a second, keep the speed and drop frames.

void GifCodec(std::vector<std::string>& args, VideoSize /*size*/, uint32_t fps,
              VideoDestination /*destination*/) {
  if (fps > kGifMaxFps) args.insert(args.end(), {"-vf", "fps=" + std::to_string(kGifMaxFps)});
  args.insert(args.end(), {"-c:v", "gif"});
}

RawInput IndexedInput(VideoSize size) {
  return {"pal8", size.width, size.height};
}

void BuildIndexed(const Picture& picture, VideoSize size, std::vector<uint8_t>& out) {
  IndexedFrame(picture, size.width, size.height, out);
}

void BuildIndexedText(std::span<const uint32_t> argb, VideoSize /*size*/,
                      std::vector<uint8_t>& out) {
  IndexedFromArgb(argb, out);
}

constexpr std::array<VideoFormat, 5> kFormats = {{
    {".mp4", "mp4", kDefaultScale, Mp4Codec, true, YuvInput, BuildBt709, BuildBt709Text},
    {".mkv", "matroska", kDefaultScale, MkvCodec, false, RgbInput, BuildRgb, BuildRgbText},
    {".webm", "webm", kDefaultScale, WebmCodec, false, YuvInput, BuildBt709, BuildBt709Text},
    {".avi", "avi", kDefaultScale, AviCodec, false, YuvInput, BuildAvi, BuildAviText},
    {".gif", "gif", kDefaultGifScale, GifCodec, false, IndexedInput, BuildIndexed,
     BuildIndexedText},
}};

}  // namespace

std::span<const VideoFormat> VideoFormats() {
  return kFormats;
}

const VideoFormat* VideoFormatOf(std::string_view path) {
  auto same_letters = [](char p, char e) {
    return std::tolower(static_cast<unsigned char>(p)) == static_cast<unsigned char>(e);
  };
  for (const VideoFormat& format : kFormats) {
    if (path.size() > format.ending.size() &&
        std::equal(path.end() - format.ending.size(), path.end(), format.ending.begin(),
                   same_letters)) {
      return &format;
    }
  }
  return nullptr;
}

std::string VideoEndings() {
  std::string text;
  for (size_t i = 0; i < kFormats.size(); ++i) {
    if (i > 0) text += i + 1 == kFormats.size() ? " or " : ", ";
    text += kFormats[i].ending;
  }
  return text;
}

bool KeepsEveryFrame(const VideoFormat& format, uint32_t fps) {
  return format.codec != GifCodec || fps <= kGifMaxFps;
}

VideoSize VideoSizeFor(const VideoFormat& format, int scale) {
  if (scale <= 0) scale = format.defaultScale;
  return VideoSize{320 * scale, 240 * scale};
}

namespace {

// -xerror: a write that fails only at the end must not end with status 0.
std::vector<std::string> QuietArguments() {
  return {"-hide_banner", "-nostats", "-loglevel", "error", "-xerror"};
}

// "file:" keeps any name a file name: never an option, a protocol or a pattern.
void AppendOutput(std::vector<std::string>& args, const VideoFormat& format,
                  const std::string& path) {
  args.insert(args.end(), {"-f", format.muxer, "-y", path.empty() ? "pipe:1" : "file:" + path});
}

}  // namespace

std::vector<std::string> FfmpegArguments(const VideoFormat& format, VideoSize size, uint32_t fps,
                                         const std::string& path, VideoDestination destination,
                                         int threads) {
  if (path.empty()) destination = VideoDestination::kStream;
  std::vector<std::string> args = QuietArguments();
  const RawInput input = format.input(size);
  const std::string dimensions = std::to_string(input.width) + "x" + std::to_string(input.height);
  args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", input.pixels, "-video_size",
                           dimensions, "-framerate", std::to_string(fps), "-i", "pipe:0", "-an"});
  format.codec(args, size, fps, destination);
  if (threads > 0) args.insert(args.end(), {"-threads", std::to_string(threads)});
  AppendOutput(args, format, path);
  return args;
}

std::vector<std::string> FfmpegJoinArguments(const VideoFormat& format, uint32_t fps,
                                             const std::string& list, const std::string& path) {
  std::vector<std::string> args = QuietArguments();
  args.insert(args.end(), {"-f", "concat", "-i", "file:" + list, "-c", "copy", "-movie_timescale",
                           MovieTimescale(fps)});
  args.insert(args.end(), {"-movflags", path.empty() ? "+frag_keyframe+empty_moov" : "+faststart"});
  AppendOutput(args, format, path);
  return args;
}

}  // namespace nordax
