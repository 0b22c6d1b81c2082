#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/script.h"
#include "nordax/core.h"
#include "show/show.h"

namespace nordax {

// A front end for tests: a show of its own, stepped a tick at a time as a
// host steps it, playing the whole show or one part of it, and a record of
// what it wrote and showed. The tests' cases are loops over Step.
class Rig {
 public:
  struct Frame {
    uint64_t number;
    int act;
    uint32_t screenCrc;
    uint32_t paletteCrc;
  };

  Rig() : Rig(TestSettings()) {}
  explicit Rig(Settings settings);

  // The settings of a test: the heap a budget of 1 GiB, the rest as a host's.
  static Settings TestSettings(int64_t heap_bytes = int64_t{1} << 30);

  Show& show() { return *show_; }
  Stage& stage() { return *show_; }
  Machine& machine() { return show_->machine; }
  const Adapter& adapter() const { return show_->adapter; }

  // Plays `script` instead of the whole show, from the next step on.
  void Play(std::vector<ActScript> script);

  // One tick with these keys; false once what it plays has ended.
  bool Step(std::string_view keys = {}, bool keys_ended = false);
  const Tick& tick() const { return tick_; }
  // Steps to the end and returns the exit code; a line read with no keys
  // left ends as if Enter were pressed (readLineWaited says so).
  int Finish();
  bool readLineWaited = false;

  // Keep a checksum of every frame (costly; off for quick tests).
  bool recordFrames = false;

  // --- What it did.
  std::vector<std::string> lines;        // console lines, code page 437
  std::vector<std::string> events;       // "mode N", "line", "echo C", "erase", "line end"
  std::vector<int32_t> heap;             // +size taken, -size given back, 0 a failure
  std::vector<Machine::ActBegun> begun;  // acts in the order begun
  std::vector<int> acts() const;
  std::vector<Frame> frames;

 private:
  void Record();

  std::unique_ptr<Show> show_;
  std::vector<ActScript> script_;
  Tick tick_;
};

// A script for a test: `work` (which sets the stage up) as an entry of its
// own, then `acts`.
std::vector<ActScript> AfterWork(void (*work)(Stage&), std::span<const ActScript> acts = {});
// Work for AfterWork: mode 13h selected.
void SelectGraphicsMode(Stage& stage);

}  // namespace nordax
