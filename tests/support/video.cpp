/*
 * Runs ffmpeg and ffprobe as child processes and turns what they write into values a test can
 * compare. The decoders differ only in the input arguments they hand to one shared helper, which
 * has ffmpeg write raw RGB to a scratch file and reads it back. The probing functions parse
 * ffprobe's standard output, and the PSNR is read from ffmpeg's standard error. The tools run
 * inside a scratch directory, so a relative video or PNG path would be looked up there: pass
 * absolute ones.
 */
#include "support/video.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "host/platform/child_process.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

std::string SystemPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

std::vector<uint8_t> DecodeToRgb(const std::vector<std::string>& input) {
  TempDir here;
  std::vector<std::string> args = {"-v", "error"};
  args.insert(args.end(), input.begin(), input.end());
  // Output options must follow the input's. Passthrough writes each decoded frame once, without
  // repeating or dropping any to hold a rate, so byte offset / (width * height * 3) is the frame's
  // index.
  args.insert(args.end(),
              {"-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "file:rgb"});
  Run(FindProgram("ffmpeg", SystemPath()), args, {.dir = here.path()});
  const std::string bytes = ReadFile(here / "rgb");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

bool HaveFfmpegTools() {
  return !FindProgram("ffmpeg", SystemPath()).empty() &&
         !FindProgram("ffprobe", SystemPath()).empty();
}

std::map<std::string, std::string> Probe(const std::string& video) {
  TempDir here;
  const RunResult r =
      Run(FindProgram("ffprobe", SystemPath()),
          {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
           "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
           "default=noprint_wrappers=1", "file:" + video},
          {.dir = here.path()});
  std::map<std::string, std::string> fields;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return fields;
}

std::vector<uint8_t> DecodeVideo(const std::string& video) {
  return DecodeToRgb({"-i", "file:" + video});
}

std::vector<uint8_t> DecodeFirstFrame(const std::string& video) {
  return DecodeToRgb({"-i", "file:" + video, "-frames:v", "1"});
}

std::vector<uint8_t> DecodeLastFrames(const std::string& video, double seconds) {
  // Before -i, a negative -sseof seeks back from the end of the input: 2 seconds is passed as
  // -2.000000.
  return DecodeToRgb({"-sseof", std::to_string(-seconds), "-i", "file:" + video});
}

bool ShowsTextAtTheTop(const std::vector<uint8_t>& rgb, size_t offset, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 3;
  // A short buffer, as an empty decode gives, counts as no text instead of being read past its
  // end.
  if (rgb.size() < offset + row * static_cast<size_t>(height)) return false;
  auto lit = [&](int first, int last) {
    size_t n = 0;
    for (size_t i = offset + row * static_cast<size_t>(first);
         i < offset + row * static_cast<size_t>(last); ++i) {
      // Counts bytes, not pixels: one channel above 40 is enough, and the margin lets near-black
      // coding noise pass as black.
      n += rgb[i] > 40 ? 1 : 0;
    }
    return n;
  };
  // The first text row is the top 25th of the screen; the last fifth is empty.
  return lit(0, height / 25) > 0 && lit(height * 4 / 5, height) == 0;
}

std::vector<uint8_t> DecodePngs(const std::string& dir, uint64_t start) {
  return DecodeToRgb({"-start_number", std::to_string(start), "-i", dir + "/%06d.png"});
}

std::vector<uint8_t> Upscale(const uint8_t* frame, int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Dividing last keeps the indices in range: at 1600 x 1200, x = 1599 gives column 319 and y
      // = 1199 gives row 199.
      const size_t from =
          (static_cast<size_t>(y * 200 / height) * 320 + static_cast<size_t>(x * 320 / width)) * 3;
      std::memcpy(
          &out[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3],
          frame + from, 3);
    }
  }
  return out;
}

std::vector<double> FrameTimes(const std::string& video) {
  TempDir here;
  const RunResult r = Run(FindProgram("ffprobe", SystemPath()),
                          {"-v", "error", "-select_streams", "v:0", "-show_entries",
                           "frame=pts_time", "-of", "csv=p=0", "file:" + video},
                          {.dir = here.path()});
  std::vector<double> times;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) times.push_back(std::stod(line));
  }
  return times;
}

double PairedPsnr(const std::string& video, const std::string& reference) {
  TempDir here;
  // Frame i of one with frame i of the other, both as exact RGB.
  const std::string pair =
      "settb=1/70,setpts=N,scale=flags=accurate_rnd+full_chroma_int,format=rgb24";
  const RunResult r =
      Run(FindProgram("ffmpeg", SystemPath()),
          {"-hide_banner", "-nostats", "-i", "file:" + video, "-i", "file:" + reference, "-lavfi",
           "[0:v]" + pair + "[a];[1:v]" + pair + "[b];[a][b]psnr", "-f", "null", "-"},
          {.dir = here.path()});
  const size_t at = r.err.find("average:");
  if (at == std::string::npos) return -1;
  // Skips the 8 characters of the label and stops at the next space: "average:48.13 min:" yields
  // "48.13".
  const std::string value = r.err.substr(at + 8, r.err.find(' ', at) - at - 8);
  // Identical frames have infinite PSNR, returned as a finite 99.
  return value == "inf" ? 99.0 : std::stod(value);
}

}  // namespace nordax::testing
