#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/frame_clock.h"
#include "host/frame_sink.h"
#include "host/host.h"
#include "host/progress.h"

namespace nordax {

class Keyboard;
class TextConsole;

constexpr uint64_t kMicrosPerDay = 86'400'000'000ull;

// No window: the virtual clock, which moves only by the show's waits, copies
// and key tests; every frame tick goes to the sinks.
class HeadlessHost : public Host {
 public:
  HeadlessHost(uint32_t fps, uint64_t start_time_us, TextConsole& console, Keyboard& keyboard,
               std::vector<std::unique_ptr<FrameSink>> sinks);

  // Completes every output; throws HostError when one fails.
  void Finish();

  // Shows how far the outputs have come, while in graphics mode.
  void SetProgress(std::unique_ptr<Progress> progress) { progress_ = std::move(progress); }

  uint64_t frames() const { return frames_; }

  void Attach(const Adapter& adapter) override { adapter_ = &adapter; }
  void DelayMs(uint16_t ms) override { clock_.Delay(ms); }
  TimeOfDay ReadTimeOfDay() override;
  bool KeyWaiting() override;
  void ReadLine() override;
  void WriteLine(std::string_view cp437) override;
  void VideoModeSelected(uint8_t mode) override;
  void PaletteWritten(uint8_t index) override;
  void ScreenCopied() override { clock_.ScreenCopied(); }
  int32_t LargestFreeBlock() override;
  void* AllocateBlock(uint16_t size) override;
  void FreeBlock(void* block, uint16_t size) override;
  void ActBegins(int act) override { act_ = act; }

 private:
  void OnTick(uint64_t tick_time);

  const Adapter* adapter_ = nullptr;
  FrameClock clock_;
  uint64_t start_time_us_;
  TextConsole& console_;
  Keyboard& keyboard_;
  std::vector<std::unique_ptr<FrameSink>> sinks_;
  std::unique_ptr<Progress> progress_;
  int act_ = 0;
  uint64_t frames_ = 0;
};

// The time of day at `start` plus `elapsed` microseconds, modulo one day,
// hundredths truncated.
TimeOfDay VirtualTimeOfDay(uint64_t start_us, uint64_t elapsed_us);

}  // namespace nordax
