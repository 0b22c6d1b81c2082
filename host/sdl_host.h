#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "host/host.h"
#include "host/options.h"
#include "host/paced_clock.h"

union SDL_Event;

namespace nordax {

class Keyboard;
class SdlWindow;
class TextConsole;

// The desktop: a window for mode 13h, the terminal as the text console, the
// real clock, and keys from both the window and the terminal.
class SdlHost : public Host {
 public:
  // Throws HostError when there is no display to open a window on.
  SdlHost(const Options& options, TextConsole& console, Keyboard& keyboard);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void Attach(const Adapter& adapter) override { adapter_ = &adapter; }
  void DelayMs(uint16_t ms) override;
  TimeOfDay ReadTimeOfDay() override;
  bool KeyWaiting() override;
  void ReadLine() override;
  void WriteLine(std::string_view cp437) override;
  void VideoModeSelected(uint8_t mode) override;
  void PaletteWritten(uint8_t index) override;
  void ScreenCopied() override;
  int32_t LargestFreeBlock() override;
  void* AllocateBlock(uint16_t size) override;
  void FreeBlock(void* block, uint16_t size) override;
  void ActBegins(int /*act*/) override {}

 private:
  uint64_t ElapsedUs() const;
  void SleepUntil(uint64_t elapsed_us);
  void ShowFrame();
  void PumpEvents();
  void Handle(const SDL_Event& event);
  void SavePicture();
  void WindowClosed();

  const Adapter* adapter_ = nullptr;
  TextConsole& console_;
  Keyboard& keyboard_;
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
