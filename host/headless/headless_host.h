#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/clock/frame_clock.h"
#include "host/output/frame_sink.h"
#include "host/output/progress.h"
#include "host/terminal/terminal_host.h"

namespace nordax {

// No window: the virtual clock, which moves only by the show's waits, copies
// and key tests; every frame tick goes to the sinks. Each of those is a safe
// point at which a stop signal ends the run (Stopped).
class HeadlessHost : public TerminalHost {
 public:
  HeadlessHost(uint32_t fps, uint64_t start_time_us, TextConsole& console, Keyboard& keyboard,
               std::vector<std::unique_ptr<FrameSink>> sinks);

  // Completes every output, then puts each in its place; throws HostError
  // when one fails.
  void Finish();

  // Shows how far the outputs have come, while in graphics mode.
  void SetProgress(std::unique_ptr<Progress> progress) { progress_ = std::move(progress); }

  void DelayMs(uint16_t ms) override;
  TimeOfDay ReadTimeOfDay() override;
  bool KeyWaiting() override;
  void VideoModeSelected(uint8_t mode) override;
  void PaletteWritten(uint8_t index) override { RecolourConsoleIfText(index); }
  void ScreenCopied() override;
  void ActBegins(int act) override { act_ = act; }

 private:
  void OnTick(uint64_t tick_time);

  FrameClock clock_;
  uint64_t start_time_us_;
  std::vector<std::unique_ptr<FrameSink>> sinks_;
  std::unique_ptr<Progress> progress_;
  int act_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace nordax
