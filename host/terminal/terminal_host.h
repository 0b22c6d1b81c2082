#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/player/player.h"
#include "host/terminal/cell_picture.h"
#include "nordax/core.h"

namespace nordax {

class Keyboard;
class TextConsole;

// The terminal as the monitor: mode 13h's pictures in its cells (see
// cell_picture.h), the text mode as text (the console), keys from standard
// input, on the real clock and paced as the window is; when the terminal
// takes the pictures more slowly than they come, the newest is drawn and
// the ones between are skipped, never the show's time stretched.
class TerminalHost {
 public:
  TerminalHost(const PlaySettings& play, ColourDepth depth, std::FILE* out, TextConsole& console,
               Keyboard& keyboard);
  ~TerminalHost();
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Plays the show to its end and says how it ended.
  Ending Play();

 private:
  uint64_t ElapsedUs() const;
  Tick Step();
  void StepPaced();
  void SleepUntil(uint64_t elapsed_us);
  void Present();
  bool TerminalChanged();

  Player player_;
  ColourDepth depth_;
  std::FILE* out_;
  Keyboard& keyboard_;
  ModeSetView modeSets_;
  std::chrono::steady_clock::time_point start_;
  CellPicture cells_;
  std::string bytes_;
  int columns_ = 0;
  int rows_ = 0;
  uint64_t continuations_ = 0;
};

}  // namespace nordax
