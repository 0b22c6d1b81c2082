#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "nordax/core.h"

namespace nordax {

class Keyboard;
class WindowSystem;
class TextConsole;
class TickPacer;

struct WindowSettings {
  uint32_t fps = 70;
  bool uncapped = false;
  int scale = 0;  // the window is scale times 320 x 240; 0: the largest that fits
  bool fullscreen = false;
  // From 1: the show runs on the virtual clock from start_time_us, drawing
  // nothing, up to act skip_to_act's first frame, then plays in real time;
  // after act last_act it goes straight to its ending.
  int skip_to_act = 0;
  int last_act = 22;
  uint64_t start_time_us = 0;
};

// The desktop: a window for mode 13h, the terminal as the text console, the
// real clock, and keys from both the window and the terminal. The show is
// stepped to each tick as it falls due.
class DesktopHost {
 public:
  // The window comes from `windows`, whose display is open.
  DesktopHost(const WindowSettings& settings, std::unique_ptr<WindowSystem> windows,
              TextConsole& console, Keyboard& keyboard);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Plays the show to its end and returns its exit code.
  int Play();

 private:
  uint64_t ElapsedUs() const;
  void SkipAhead(Core& core);
  void StepPaced(Core& core, TickPacer& pacer);
  void StepUncapped(Core& core);
  void ReadLine(Core& core);
  Tick Step(Core& core, uint64_t elapsed_us = 0);
  void ShowConsole(const Core& core);
  void Present(const Core& core);
  void SleepUntil(uint64_t elapsed_us);
  void OpenWindow();
  void PumpEvents();
  void SavePicture();
  void WindowClosed();

  WindowSettings settings_;
  TextConsole& console_;
  Keyboard& keyboard_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<WindowSystem> windows_;
  uint64_t next_tick_us_ = 0;  // the show's time of its next tick
  uint64_t shown_pixels_ = 0;  // the versions of the picture the window shows
  uint64_t shown_palette_ = 0;
  bool shown_ = false;
  bool drawing_ = true;  // not while skipping ahead
  bool closed_ = false;  // the window was closed: the show ends at its next key test
};

}  // namespace nordax
