#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/player/picture_changes.h"
#include "nordax/core.h"

namespace nordax {

class TextScreen;

// Receives every frame tick of the show in mode 13h: what the adapter shows
// then, with the frame's number and the act it belongs to. Throws HostError
// when the output fails.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void Frame(uint64_t number, int act, const Picture& picture) = 0;
  // A tick in text mode, which the monitor showed too: videos show it, and
  // frames and checksums are mode 13h's alone. `act` is the act the text
  // belongs to (the caption: act 1's).
  virtual void TextFrame(int /*act*/, const TextScreen& /*screen*/) {}
  // The show has ended: complete the output.
  virtual void Finish() {}
  // Every output is complete: put each in its place. An output destroyed
  // without it was not completed, and leaves nothing half-written. After a
  // commit, Revert puts back what was there (another output of the run
  // could not be put in place) and Settle lets it go.
  virtual void Commit() {}
  virtual void Revert() {}
  virtual void Settle() {}
  // Once in place, what it holds, for the run's last line on a terminal
  // ("show.mp4: 2:14.44 of video, 9411 frames, 23.4 MB"); empty: nothing.
  virtual std::string Wrote() const { return {}; }
};

// "NAME: M:SS.hh of video, N frames, S MB" (the size left out when unknown,
// below 0).
std::string VideoSummary(const std::string& name, uint64_t frames, uint32_t fps, int64_t bytes);

// Passes on only the frames of a range of acts.
class ActRangeSink : public FrameSink {
 public:
  ActRangeSink(std::unique_ptr<FrameSink> inner, ActRange acts)
      : inner_(std::move(inner)), acts_(acts) {}
  void Frame(uint64_t number, int act, const Picture& picture) override {
    if (acts_.Holds(act)) inner_->Frame(number, act, picture);
  }
  void TextFrame(int act, const TextScreen& screen) override {
    if (acts_.Holds(act)) inner_->TextFrame(act, screen);
  }
  void Finish() override { inner_->Finish(); }
  void Commit() override { inner_->Commit(); }
  void Revert() override { inner_->Revert(); }
  void Settle() override { inner_->Settle(); }
  std::string Wrote() const override { return inner_->Wrote(); }

 private:
  std::unique_ptr<FrameSink> inner_;
  ActRange acts_;
};

}  // namespace nordax
