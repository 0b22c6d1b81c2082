#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/output/frame_replay.h"
#include "host/output/frame_sink.h"
#include "host/video/video_formats.h"

namespace nordax {

// What a run is asked to write: --record PATH and --checksums FILE, for the
// frames of a range of acts.
struct OutputRequest {
  std::string record;
  std::string checksums;
  ActRange acts;
  int scale = 0;
  Settings show;  // how the show is played
  // The show played again, so that a video may be encoded in parts once it
  // has ended; without it, one encoder is fed as the show plays.
  std::shared_ptr<const FrameReplay> replay;
};

// What --record PATH makes: a folder of PNG frames (PATH ends in / or names
// a directory, or has no ending), a video of a known ending, or nothing it
// knows (an error that names the endings it does).
enum class RecordKind { kFrames, kVideo };
struct RecordTarget {
  std::optional<RecordKind> kind;
  std::string problem;  // when kind is empty
};
RecordTarget RecordTargetOf(std::string_view path);

// The video format --record PATH names: by its ending, or, for a file that
// is there under another name (a descriptor such as /dev/fd/3, a link), by
// the ending of the name it leads to. nullptr when it names none.
const VideoFormat* RecordedVideoFormat(std::string_view path);

// Why --record and --checksums would write into each other (the same file,
// the folder of frames itself, or one of its frames), or empty.
std::string OutputsClash(const std::string& record, const std::string& checksums);

// Opens every output asked for, each passing on only the frames of its acts;
// throws HostError, before the show starts, when one cannot be opened.
std::vector<std::unique_ptr<FrameSink>> MakeSinks(const OutputRequest& request);

}  // namespace nordax
