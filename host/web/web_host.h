#pragma once

#include <cstdint>
#include <optional>

#include "machine/host.h"
#include "host/clock/paced_clock.h"
#include "host/web/page_settings.h"
#include "host/web/watched_clock.h"

namespace nordax {

// The browser: the page's canvas for mode 13h, its console area as the text
// console, keys and taps from the page, and the page's clock. The show's
// blocking waits sleep in the browser's event loop, so the page stays alive.
class WebHost : public Host {
 public:
  explicit WebHost(const PageSettings& settings);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void Attach(const Adapter& adapter) override;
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
  PacedClock::Platform Platform();
  uint64_t ElapsedUs() const;
  void SleepUntil(uint64_t elapsed_us);
  void OnFrame();
  void ShowTextColour();
  [[noreturn]] void Hold();

  double start_ms_;
  uint64_t start_time_of_day_us_;
  std::optional<uint64_t> stop_frame_;
  std::optional<PacedClock> real_clock_;
  std::optional<WatchedClock> virtual_clock_;
  uint64_t last_turn_us_ = 0;  // when the browser last had a turn
  const Adapter* adapter_ = nullptr;
  uint64_t frames_ = 0;
};

}  // namespace nordax
