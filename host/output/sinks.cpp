/*
 * Turns the output options into sinks. MakeSinks builds the checksum sink and the video or PNG
 * sink that were asked for, each wrapped in an ActRangeSink. RecordTargetOf sorts a path into
 * video, folder of frames or error message, using the same look-up by ending.
 */
#include "host/output/sinks.h"

#include <filesystem>
#include <system_error>

#include "host/output/checksum_sink.h"
#include "host/output/png_sink.h"
#include "host/output/video_formats.h"
#include "host/output/video_sink.h"

namespace nordax {

RecordTarget RecordTargetOf(std::string_view path) {
  // A known video ending wins, even if a directory has that name.
  if (VideoFormatOf(path) != nullptr) return {RecordKind::kVideo, {}};
  const std::filesystem::path p(path);
  std::error_code error;
  // The error code keeps is_directory from throwing. "out" and "out.d/" mean folders; "clip.xyz"
  // does only if it is an existing directory.
  if (path.ends_with('/') || std::filesystem::is_directory(p, error) || !p.has_extension()) {
    return {RecordKind::kFrames, {}};
  }
  return {std::nullopt, "--record " + std::string(path) + ": no video ends in " +
                            p.extension().string() + " (a video ends in " + VideoEndings() +
                            "; a folder of PNG frames in /)"};
}

std::vector<std::unique_ptr<FrameSink>> MakeSinks(const OutputRequest& r) {
  std::vector<std::unique_ptr<FrameSink>> sinks;
  auto add = [&](std::unique_ptr<FrameSink> sink) {
    sinks.push_back(std::make_unique<ActRangeSink>(std::move(sink), r.first_act, r.last_act));
  };
  if (!r.checksums.empty()) add(std::make_unique<ChecksumSink>(r.checksums));
  if (!r.record.empty()) {
    if (const VideoFormat* format = VideoFormatOf(r.record)) {
      add(std::make_unique<VideoSink>(r.record, *format, r.scale, r.fps));
    } else {
      add(std::make_unique<PngDirectorySink>(r.record));
    }
  }
  return sinks;
}

}  // namespace nordax
