#include "host/video/video_parts_sink.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "host/host_error.h"
#include "host/output/progress.h"
#include "host/platform/child_process.h"
#include "host/platform/environment.h"
#include "host/platform/safe_file.h"
#include "host/platform/signals.h"
#include "host/platform/utf8_path.h"
#include "host/video/text_frames.h"
#include "host/video/video_parts.h"
#include "host/video/video_sink.h"

namespace nordax {
namespace {

// What a frame costs the encoder, roughly: one that shows what the frame
// before showed costs x264 little, one with a new picture more. A rule of
// thumb: on the whole show its parts take between half and all of the
// longest one's time (bench/record_speed.sh).
constexpr double kSameFrameCost = 1;
constexpr double kNewFrameCost = 6;
// A part costs an encoder's start and a key frame of its own: none shorter.
// So there is one part for each worker: shorter parts, more than one a
// worker, would balance them better, but each begins with a key frame and
// an encoder that knows nothing of the frames before (three a worker made a
// short range's video 39 % larger and its PSNR lower).
constexpr size_t kMinPartFrames = 140;
// Threads for each part's encoder: two keep a processor busy while the
// other waits for frames.
constexpr int kThreadsPerPart = 2;

std::string PartName(size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "part-%03zu.mp4", index);
  return name;
}

bool NonEmptyFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(Utf8Path(path), error) > 0 && !error;
}

// Beside the file being written, so the join reads the parts from the same
// disk; for a video written in place (a FIFO, a device), in the folder for
// temporary files.
std::string PartsFolderBeside(const OutputFile& file) {
  if (!file.inPlace()) return Utf8Name(Utf8Path(file.writingPath()).parent_path());
  return FolderForTemporaryFiles().folder;
}

uint64_t FramesOf(const std::vector<VideoPartsSink::TextRun>* runs) {
  uint64_t frames = 0;
  if (runs != nullptr) {
    for (const VideoPartsSink::TextRun& run : *runs) frames += run.frames;
  }
  return frames;
}

}  // namespace

struct VideoPartsSink::Part {
  FrameRange range;
  std::string file;
  const std::vector<TextRun>* before = nullptr;  // text frames ahead of the range
  const std::vector<TextRun>* after = nullptr;   // and after it
  uint64_t frames() const { return range.end - range.first + FramesOf(before) + FramesOf(after); }
};

VideoPartsSink::VideoPartsSink(std::string path, const VideoFormat& format, int scale, uint32_t fps,
                               std::shared_ptr<const FrameReplay> replay, int parts)
    : path_(std::move(path)),
      format_(format),
      size_(VideoSizeFor(format, scale)),
      fps_(fps),
      replay_(std::move(replay)),
      partsWanted_(parts) {
  VideoOutput out = OpenVideoOutput(path_);
  ffmpeg_ = std::move(out.ffmpeg);
  file_ = std::move(out.file);
  // Named after the video, as its temporary file is; a long name shortened
  // so that the folder's stays within a name's limit.
  const std::string beside = PartsFolderBeside(*file_);
  const std::string name = Utf8Name(Utf8Path(path_).filename()).substr(0, 200);
  RemoveLeftovers(beside);
  try {
    folder_ = std::make_unique<TemporaryFolder>(
        Utf8Name(Utf8Path(beside) / Utf8Path("." + name + ".nordax-parts-XXXXXX")));
  } catch (const HostError& e) {
    const std::string where = file_->inPlace() ? beside + " (the folder for temporary files, " +
                                                     FolderForTemporaryFiles().variable + ")"
                                               : beside;
    throw HostError("cannot record " + path_ + ": cannot make a folder for the video's parts in " +
                    where + ": " + e.what());
  }
}

std::string VideoPartsSink::Wrote() const {
  return VideoSummary(path_, Frames(), fps_, file_->inPlace() ? -1 : FileBytes(path_));
}

uint64_t VideoPartsSink::Frames() const {
  return shown_.size() + FramesOf(&leadIn_) + FramesOf(&tail_);
}

void VideoPartsSink::Fail(const std::string& reason) {
  ThrowIfStopped();  // an ffmpeg ended by the signal that ends the program
  throw HostError("cannot record " + path_ + ": " + reason);
}

void VideoPartsSink::Frame(uint64_t number, int /*act*/, const Picture& picture) {
  // The show leaves mode 13h only at its end.
  if (!tail_.empty()) Fail("a frame of mode 13h came after the text mode's");
  shown_.push_back({number, picture.pixelsVersion, picture.paletteVersion});
}

void VideoPartsSink::TextFrame(int /*act*/, const TextScreen& screen) {
  std::vector<TextRun>& runs = shown_.empty() ? leadIn_ : tail_;
  if (!runs.empty() && runs.back().screen.version() == screen.version()) {
    ++runs.back().frames;
  } else {
    runs.push_back({screen, 1});
  }
}

void VideoPartsSink::Finish() {
  if (shown_.empty()) Fail("no frame was shown, so there is no video");
  // A frame with the write counts of the one before shows the same picture.
  std::vector<double> costs(shown_.size(), kNewFrameCost);
  for (size_t i = 1; i < shown_.size(); ++i) {
    if (shown_[i].pixelsVersion == shown_[i - 1].pixelsVersion &&
        shown_[i].paletteVersion == shown_[i - 1].paletteVersion) {
      costs[i] = kSameFrameCost;
    }
  }
  const std::vector<FrameRange> ranges = BalancedRanges(costs, partsWanted_, kMinPartFrames);
  std::vector<Part> parts;
  for (size_t i = 0; i < ranges.size(); ++i) {
    parts.push_back({ranges[i], folder_->path() + "/" + PartName(i)});
  }
  parts.front().before = &leadIn_;
  parts.back().after = &tail_;
  EncodeParts(parts);
  Join(parts);
}

// One part: its frames from the show played again, each checked against
// what the run showed, then encoded.
void VideoPartsSink::EncodePart(const Part& part, const std::atomic<bool>& abandon) {
  ChildProcess ffmpeg(ffmpeg_, FfmpegArguments(format_, size_, fps_, part.file,
                                               VideoDestination::kPart, kThreadsPerPart));
  std::vector<uint8_t> frame;
  PictureChanges changes;
  TextFrames text(format_, size_);
  auto send = [&](const std::vector<uint8_t>& bytes) {
    if (!ffmpeg.Write(bytes.data(), bytes.size())) {
      throw HostError(FfmpegFailure("ffmpeg stopped", ffmpeg.FinishAfterItStoppedReading()));
    }
    encoded_.fetch_add(1, std::memory_order_relaxed);
  };
  auto send_text = [&](const std::vector<TextRun>* runs) {
    if (runs == nullptr) return;
    for (const TextRun& run : *runs) {
      for (uint64_t n = 0; n < run.frames && !abandon; ++n) {
        ThrowIfStopped();
        send(text.Of(run.screen));
      }
    }
  };
  send_text(part.before);
  size_t i = part.range.first;
  replay_->Play(shown_[i].number, shown_[part.range.end - 1].number + 1,
                [&](const Tick& tick, const Picture& picture) {
                  ThrowIfStopped();
                  if (abandon) return false;  // another part failed: this one's ffmpeg is killed
                  const Shown& wanted = shown_[i];
                  if (tick.number < wanted.number) return true;  // outside the acts recorded
                  if (tick.number != wanted.number ||
                      picture.pixelsVersion != wanted.pixelsVersion ||
                      picture.paletteVersion != wanted.paletteVersion) {
                    throw HostError("the show, played again, did not show frame " +
                                    std::to_string(wanted.number) + " as it did");
                  }
                  if (changes.Changed(picture)) format_.build(picture, size_, frame);
                  send(frame);
                  return ++i < part.range.end;
                });
  if (abandon) return;
  if (i < part.range.end) {
    throw HostError("the show, played again, ended before frame " +
                    std::to_string(shown_[i].number));
  }
  send_text(part.after);
  if (abandon) return;
  const ChildProcess::Result result = ffmpeg.Finish(&abandon);
  if (abandon) return;
  if (!result.success) throw HostError(FfmpegFailure("ffmpeg failed", result));
  if (!NonEmptyFile(part.file)) throw HostError("ffmpeg wrote nothing");
  const uint64_t held = CountVideoFrames(ffmpeg_, part.file);
  if (held != part.frames()) {
    throw HostError("ffmpeg made a part of " + std::to_string(held) + " frames, not " +
                    std::to_string(part.frames()));
  }
}

void VideoPartsSink::EncodeParts(const std::vector<Part>& parts) {
  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
  };
  std::vector<Worker> crew(parts.size());
  std::atomic<bool> abandon{false};
  auto work = [&](const Part& part, Worker& worker) {
    try {
      EncodePart(part, abandon);
    } catch (...) {
      worker.failure = std::current_exception();
      abandon = true;
    }
    worker.done = true;
  };

  // The threads are always joined, whatever ends the wait.
  struct Joiner {
    std::vector<Worker>& crew;
    ~Joiner() {
      for (Worker& w : crew) {
        if (w.thread.joinable()) w.thread.join();
      }
    }
  } joiner{crew};
  for (size_t i = 0; i < parts.size(); ++i) {
    crew[i].thread = std::thread(work, std::cref(parts[i]), std::ref(crew[i]));
  }

  EncodingProgress progress(stderr, Frames(), static_cast<int>(parts.size()));
  while (!std::all_of(crew.begin(), crew.end(), [](const Worker& w) { return w.done.load(); })) {
    progress.Encoded(encoded_.load(std::memory_order_relaxed));
    // A stop signal reaches this thread: the workers' ffmpegs are ended.
    if (g_stop_signal != 0) abandon = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  progress.Clear();
  ThrowIfStopped();
  for (const Worker& w : crew) {
    if (!w.failure) continue;
    try {
      std::rethrow_exception(w.failure);
    } catch (const HostError& e) {
      Fail(e.what());
    }
  }
}

// The concat demuxer's list names the parts beside it by their own plain
// names, so no path of the user's is ever quoted into it.
void VideoPartsSink::Join(const std::vector<Part>& parts) {
  const std::string list = folder_->path() + "/parts.txt";
  {
    std::ofstream out(Utf8Path(list));
    for (const Part& part : parts) {
      out << "file '" << Utf8Name(Utf8Path(part.file).filename()) << "'\n";
    }
    out.close();
    if (!out) Fail("cannot write the list of the video's parts in " + folder_->path());
  }
  const bool inPlace = file_->inPlace();
  ChildProcess ffmpeg(ffmpeg_,
                      FfmpegJoinArguments(format_, fps_, list, inPlace ? "" : file_->writingPath()),
                      inPlace ? file_->descriptor() : -1);
  const ChildProcess::Result result = ffmpeg.Finish();
  if (!result.success) Fail(FfmpegFailure("ffmpeg failed to join the parts", result));
  if (inPlace) return;  // cannot be read back
  if (!NonEmptyFile(file_->writingPath())) Fail("ffmpeg wrote nothing");
  uint64_t held = 0;
  try {
    held = CountVideoFrames(ffmpeg_, file_->writingPath());
  } catch (const HostError& e) {
    Fail(e.what());
  }
  if (held != Frames()) {
    Fail("the video ffmpeg joined holds " + std::to_string(held) + " frames, not the " +
         std::to_string(Frames()) + " shown");
  }
}

}  // namespace nordax
