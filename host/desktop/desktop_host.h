#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "host/desktop/screen_image.h"
#include "host/player/player.h"
#include "host/text/text_screen.h"
#include "nordax/core.h"

namespace nordax {

class Keyboard;
class WindowSystem;
class TextConsole;

struct WindowSettings {
  // The show on the real clock; with `seen` the virtual clock up to the
  // first frame of its first act, then real time, and after its last act
  // straight to the ending.
  PlaySettings play;
  int scale = 0;  // the window is scale times 320 x 240; 0: the largest that fits
  bool fullscreen = false;
  // After the show's end the window keeps its last screen until a key or
  // until it is closed.
  bool hold = false;
  // Where the window's pictures go (made when the first one is saved);
  // empty: the folder the program was started in.
  std::string pictures;
};

// The desktop: a window as the monitor (mode 13h's picture, and the text
// mode's screen), the terminal as the text console too, the real clock, and
// keys from both the window and the terminal. The show is stepped to each
// tick as it falls due.
class DesktopHost {
 public:
  // The window comes from `windows`, whose display is open.
  DesktopHost(const WindowSettings& settings, std::unique_ptr<WindowSystem> windows,
              TextConsole& console, Keyboard& keyboard);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Plays the show to its end and says how it ended.
  Ending Play();

 private:
  uint64_t ElapsedUs() const;
  void RunAhead();
  void StepPaced();
  void StepUncapped();
  void Hold();
  void HoldTheEnd();
  void ReadLine();
  void WaitForKeys();
  Tick Step(uint64_t elapsed_us = 0);
  void Present();
  void SleepUntil(uint64_t elapsed_us);
  void OpenWindow();
  void PumpEvents();
  void SavePicture();
  void Notify(const std::string& notice, int seconds);
  void UpdateTitle();
  void WindowClosed();

  WindowSettings settings_;
  Player player_;
  TextConsole& console_;
  Keyboard& keyboard_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<WindowSystem> windows_;
  ModeSetView modeSets_;
  TextScreen text_;
  ScreenImage image_;
  uint64_t nextPictureUs_ = 0;  // uncapped: when the window next shows the picture
  bool closed_ = false;         // the window was closed: the show ends at its next key test
  bool holding_ = false;        // the Pause key, until the next key
  bool heldEnd_ = false;        // --hold: the last screen kept after the end
  std::string notice_;          // said in the title until noticeUntil_
  std::chrono::steady_clock::time_point noticeUntil_;
  std::string title_;  // the title on show
};

}  // namespace nordax
