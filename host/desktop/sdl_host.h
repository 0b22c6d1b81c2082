#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "host/clock/paced_clock.h"
#include "host/terminal/terminal_host.h"

union SDL_Event;

namespace nordax {

class SdlWindow;

// The desktop: a window for mode 13h, the terminal as the text console, the
// real clock, and keys from both the window and the terminal.
class SdlHost : public TerminalHost {
 public:
  // Frame ticks at `fps` (none when uncapped); the window `scale` times 320 x
  // 240 (0: the largest that fits). Throws HostError when there is no display
  // to open a window on.
  SdlHost(uint32_t fps, bool uncapped, int scale, bool fullscreen, TextConsole& console,
          Keyboard& keyboard);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void DelayMs(uint16_t ms) override;
  TimeOfDay ReadTimeOfDay() override;
  bool KeyWaiting() override;
  void ReadLine() override;
  void VideoModeSelected(uint8_t mode) override;
  void PaletteWritten(uint8_t index) override;
  void ScreenCopied() override;
  void ActBegins(int /*act*/) override {}

 private:
  uint64_t ElapsedUs() const;
  void SleepUntil(uint64_t elapsed_us);
  void ShowFrame();
  void PumpEvents();
  void Handle(const SDL_Event& event);
  void SavePicture();
  void WindowClosed();

  int scale_;
  bool fullscreen_;
  std::chrono::steady_clock::time_point start_;
  uint64_t start_time_of_day_us_;
  PacedClock clock_;
  std::unique_ptr<SdlWindow> window_;
  bool changed_ = false;  // the adapter shows something the window does not yet
  bool closed_ = false;   // the window was closed: the show ends at its next key test
};

}  // namespace nordax
