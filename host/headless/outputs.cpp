/*
 * Turns the paths given to --record and --checksums into open sinks, and judges those paths
 * beforehand. RecordTargetOf classifies a path from its name and the file system and gives a
 * refusal as text; OutputsClash builds on it to compare the two places. MakeSinks asks
 * RecordedVideoFormat alone and takes whatever is no video for a folder of frames, so a refusal by
 * RecordTargetOf has to be heeded before it is called.
 */
#include "host/headless/outputs.h"

#include <filesystem>
#include <system_error>

#include "host/host_error.h"
#include "host/output/checksum_sink.h"
#include "host/platform/process.h"
#include "host/platform/utf8_path.h"
#include "host/png/png_sink.h"
#include "host/video/video_formats.h"
#include "host/video/video_parts.h"
#include "host/video/video_parts_sink.h"
#include "host/video/video_sink.h"

namespace nordax {

const VideoFormat* RecordedVideoFormat(std::string_view path) {
  // The name's own ending wins, so a video that does not exist yet is recognised without touching
  // the disk.
  if (const VideoFormat* format = VideoFormatOf(path)) return format;
  std::error_code error;
  const std::filesystem::path p = Utf8Path(path);
  // A trailing slash means a folder, whatever it leads to.
  if (path.ends_with('/') || !std::filesystem::exists(p, error)) return nullptr;
  const std::filesystem::path leads = std::filesystem::canonical(p, error);
  return error ? nullptr : VideoFormatOf(Utf8Name(leads));
}

namespace {

// The descriptor a path such as /dev/fd/3 (or /dev/fd/3/) names, or -1.
int DescriptorNamed(std::string_view path) {
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    std::string_view number = path.substr(folder.size());
    while (number.ends_with('/')) number.remove_suffix(1);
    // Six digits at most keep std::stoi within int. "/dev/fd/3/" has become "3" here, while
    // "/dev/fd/" leaves nothing and gives -1.
    if (number.empty() || number.size() > 6 ||
        number.find_first_not_of("0123456789") != std::string_view::npos) {
      return -1;
    }
    return std::stoi(std::string(number));
  }
  return -1;
}

}  // namespace

RecordTarget RecordTargetOf(std::string_view path) {
  // Asked first, so that a closed descriptor is reported as one and not judged as an ordinary
  // path.
  if (const int fd = DescriptorNamed(path); fd >= 0 && !OpenAtStart(fd)) {
    return {std::nullopt, "--record " + std::string(path) + ": descriptor " + std::to_string(fd) +
                              " is not open"};
  }
  if (RecordedVideoFormat(path) != nullptr) return {RecordKind::kVideo, {}};
  const std::filesystem::path p = Utf8Path(path);
  std::error_code error;
  if (path.ends_with('/') || std::filesystem::is_directory(p, error)) {
    return {RecordKind::kFrames, {}};
  }
  const std::string endings =
      " (a video ends in " + VideoEndings() + "; a folder of PNG frames in /)";
  if (std::filesystem::exists(p, error)) {
    return {std::nullopt, "--record " + std::string(path) +
                              ": it is no folder, and no video by its name or by the name it "
                              "leads to" +
                              endings};
  }
  // Nothing exists at the path by now, so the name alone decides: "shots" becomes a folder,
  // "shots.abc" is refused unless it is a video ending. A leading dot starts no extension, so
  // ".shots" is a folder too.
  if (!p.has_extension()) return {RecordKind::kFrames, {}};
  return {std::nullopt, "--record " + std::string(path) + ": no video ends in " +
                            p.extension().string() + endings};
}

namespace fs = std::filesystem;

namespace {

// Where a path leads, links followed as far as they exist; "frames/" and
// "./frames" lead to the same place.
fs::path Place(const std::string& path) {
  std::error_code error;
  fs::path p = fs::absolute(Utf8Path(path), error).lexically_normal();
  // Normalising "frames/" keeps the slash, which leaves an empty file name; the parent path is
  // then "frames" itself.
  if (!p.has_filename()) p = p.parent_path();
  return fs::weakly_canonical(p, error);
}

}  // namespace

std::string OutputsClash(const std::string& record, const std::string& checksums) {
  if (record.empty() || checksums.empty()) return {};
  const fs::path r = Place(record);
  const fs::path c = Place(checksums);
  const bool frames = RecordTargetOf(record).kind == RecordKind::kFrames;
  // A checksums file inside the frames folder is fine unless its name could be a frame's.
  const bool clash =
      c == r || (frames && c.parent_path() == r && IsFrameName(Utf8Name(c.filename())));
  if (!clash) return {};
  return "--record " + record + " and --checksums " + checksums +
         " would write into each other; give them places of their own";
}

std::vector<std::unique_ptr<FrameSink>> MakeSinks(const OutputRequest& r) {
  std::vector<std::unique_ptr<FrameSink>> sinks;
  auto add = [&](std::unique_ptr<FrameSink> sink) {
    sinks.push_back(std::make_unique<ActRangeSink>(std::move(sink), r.acts));
  };
  // The folder of frames first: a checksums file may go into it.
  if (!r.record.empty()) {
    if (const VideoFormat* format = RecordedVideoFormat(r.record)) {
      std::string error;
      // Parts need both a format that can be joined and a replay to draw each part's frames from;
      // otherwise one encoder takes the frames live.
      const int parts = format->joins && r.replay ? VideoPartsWanted(error) : 1;
      if (!error.empty()) throw HostError("cannot record " + r.record + ": " + error);
      if (parts > 1) {
        add(std::make_unique<VideoPartsSink>(r.record, *format, r.scale, r.show.fps, r.replay,
                                             parts));
      } else {
        add(std::make_unique<VideoSink>(r.record, *format, r.scale, r.show.fps));
      }
    } else {
      add(std::make_unique<PngDirectorySink>(r.record));
    }
  }
  if (!r.checksums.empty()) add(std::make_unique<ChecksumSink>(r.checksums));
  return sinks;
}

}  // namespace nordax
