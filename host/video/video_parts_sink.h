#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/output/frame_replay.h"
#include "host/output/frame_sink.h"
#include "host/platform/leftovers.h"
#include "host/platform/safe_file.h"
#include "host/text/text_screen.h"
#include "host/video/video_formats.h"
#include "nordax/core.h"

namespace nordax {

// A video encoded in parts side by side, for a format whose parts join by
// copying (mp4). As the show plays, only which frames it shows is noted;
// when it has ended, the frames are cut into at most `parts` runs of about
// equal cost. For each run a thread takes the run's frames from the show
// played again (`replay`) and encodes them with an ffmpeg of its own. The runs, in a folder of
// their own beside the video (made before the show), are then joined into it; the folder goes
// whatever happens. Each part, and the video they make, is counted: a video is whole only with
// every frame the show showed.
class VideoPartsSink : public FrameSink {
 public:
  // Throws HostError before the show starts when ffmpeg is missing or the
  // file cannot be written.
  VideoPartsSink(std::string path, const VideoFormat& format, int scale, uint32_t fps,
                 std::shared_ptr<const FrameReplay> replay, int parts);
  ~VideoPartsSink() override = default;
  void Frame(uint64_t number, int act, const Picture& picture) override;
  void TextFrame(int act, const TextScreen& screen) override;
  void Finish() override;  // encodes the parts and joins them
  void Commit() override { file_->Commit(); }
  void Revert() override { file_->Revert(); }
  void Settle() override { file_->Settle(); }
  std::string Wrote() const override;

  // What the show showed at each frame, to check the played-again show by.
  struct Shown {
    uint64_t number;
    uint64_t pixelsVersion;
    uint64_t paletteVersion;
  };
  // Text mode's screens, held for so many frames each: before mode 13h
  // (the caption) in the first part, after it (the closing text, an abort's
  // message) in the last.
  struct TextRun {
    TextScreen screen;
    uint64_t frames;
  };

 private:
  struct Part;
  void EncodePart(const Part& part, const std::atomic<bool>& abandon);
  void EncodeParts(const std::vector<Part>& parts);
  void Join(const std::vector<Part>& parts);
  [[noreturn]] void Fail(const std::string& reason);
  uint64_t Frames() const;  // of the whole video, both modes

  std::string path_;
  const VideoFormat& format_;
  VideoSize size_;
  uint32_t fps_;
  std::shared_ptr<const FrameReplay> replay_;
  int partsWanted_;
  std::string ffmpeg_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<TemporaryFolder> folder_;  // the parts' folder
  std::vector<Shown> shown_;
  std::vector<TextRun> leadIn_, tail_;
  std::atomic<uint64_t> encoded_{0};  // frames of all parts together
};

}  // namespace nordax
