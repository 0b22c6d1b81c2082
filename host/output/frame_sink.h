#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// Receives every frame tick of the show in mode 13h: what the adapter shows
// then, with the frame's number and the act it belongs to. Throws HostError
// when the output fails.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void Frame(uint64_t number, int act, const Picture& picture) = 0;
  // The show has ended: complete the output.
  virtual void Finish() {}
  // Every output is complete: put each in its place. An output destroyed
  // without it was not completed, and leaves nothing half-written. After a
  // commit, Revert puts back what was there (another output of the run
  // could not be put in place) and Settle lets it go.
  virtual void Commit() {}
  virtual void Revert() {}
  virtual void Settle() {}
};

// Passes on only the frames of acts first to last.
class ActRangeSink : public FrameSink {
 public:
  ActRangeSink(std::unique_ptr<FrameSink> inner, int first, int last)
      : inner_(std::move(inner)), first_(first), last_(last) {}
  void Frame(uint64_t number, int act, const Picture& picture) override {
    if (act >= first_ && act <= last_) inner_->Frame(number, act, picture);
  }
  void Finish() override { inner_->Finish(); }
  void Commit() override { inner_->Commit(); }
  void Revert() override { inner_->Revert(); }
  void Settle() override { inner_->Settle(); }

 private:
  std::unique_ptr<FrameSink> inner_;
  int first_;
  int last_;
};

// Whether a frame shows another picture than the frame before, from the
// adapter's two write counts: a frame with the same counts shows the same.
class PictureChanges {
 public:
  // True for the first frame and for one whose counts moved since the last.
  bool Changed(const Picture& picture) {
    const bool changed =
        !seen_ || picture.pixelsVersion != screen_ || picture.paletteVersion != palette_;
    seen_ = true;
    screen_ = picture.pixelsVersion;
    palette_ = picture.paletteVersion;
    return changed;
  }

 private:
  bool seen_ = false;
  uint64_t screen_ = 0;
  uint64_t palette_ = 0;
};

}  // namespace nordax
