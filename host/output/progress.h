#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "host/player/console_view.h"
#include "nordax/core.h"

namespace nordax {

// One line on a terminal, rewritten in place, telling how far a recording
// has come: the act, frames written, show time and the share of the show
// done. Cleared at the end, and before the show's console writes anything
// (a view of the console that comes before the terminal's).
class Progress : public ConsoleView {
 public:
  // Shows nothing unless `out` is a terminal. Only the frames of `acts`
  // count as written.
  Progress(std::FILE* out, uint32_t fps, ActRange acts);
  ~Progress() { Clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // A frame tick: the frame's number in the whole show, its act and the
  // show time in microseconds.
  void Frame(uint64_t number, int act, uint64_t time_us);
  void Clear();
  void Apply(std::span<const ConsoleEvent> /*events*/) override { Clear(); }

  // What the run does after the show, in the line's place (completing the
  // outputs), until Clear.
  void Say(const std::string& text);
  bool enabled() const { return enabled_; }

  // The line for this state, at most `width` columns; `left_s`, the
  // seconds the run is reckoned to have left, or -1 when it cannot tell yet.
  static std::string Line(int act, uint64_t written, uint64_t time_us, int percent, size_t width,
                          int64_t left_s = -1);

 private:
  void Draw(uint64_t number, int act, uint64_t time_us);

  std::FILE* out_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  uint64_t expectedFrames_;
  ActRange acts_;
  uint64_t written_ = 0;
  int shownAct_ = 0;
  bool visible_ = false;
  std::chrono::steady_clock::time_point nextDraw_{};
};

// The seconds left of work of which `done` of `total` took `elapsed`: -1
// until there is enough done to tell (a second and a hundredth of it).
int64_t SecondsLeft(std::chrono::steady_clock::duration elapsed, uint64_t done, uint64_t total);
// " | 1:23 left", or nothing for -1.
std::string LeftText(int64_t left_s);

// The line of a video's encoding after the show, in parts side by side:
// frames encoded of all parts together and the share done.
class EncodingProgress {
 public:
  // Shows nothing unless `out` is a terminal.
  EncodingProgress(std::FILE* out, uint64_t frames, int parts);
  ~EncodingProgress() { Clear(); }
  EncodingProgress(const EncodingProgress&) = delete;
  EncodingProgress& operator=(const EncodingProgress&) = delete;

  void Encoded(uint64_t frames);  // so many of them in all, redrawn now and then
  void Clear();

  static std::string Line(uint64_t encoded, uint64_t frames, int parts, size_t width,
                          int64_t left_s = -1);

 private:
  std::FILE* out_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  uint64_t frames_;
  int parts_;
  bool visible_ = false;
  std::chrono::steady_clock::time_point nextDraw_{};
};

}  // namespace nordax
