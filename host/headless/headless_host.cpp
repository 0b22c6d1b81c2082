/*
 * Plays a show on a virtual clock and turns its graphics ticks into output. Waits, screen copies
 * and key tests advance clock_, which calls OnTick, and that hands the adapter's state to each
 * sink. Finish comes after the last tick and completes the sinks before it commits them.
 */
#include "host/headless/headless_host.h"

#include <new>
#include <string>

#include "machine/vga.h"
#include "host/clock/time_of_day.h"
#include "host/host_error.h"
#include "host/stop_signal.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"

namespace nordax {

HeadlessHost::HeadlessHost(uint32_t fps, uint64_t start_time_us, TextConsole& console,
                           Keyboard& keyboard, std::vector<std::unique_ptr<FrameSink>> sinks)
    : TerminalHost(console, keyboard),
      clock_(TickPeriodUs(fps)),
      start_time_us_(start_time_us),
      sinks_(std::move(sinks)) {
  // The handler holds this, so the host must stay at one address.
  clock_.SetTickHandler([this](uint64_t tick_time) { OnTick(tick_time); });
}

void HeadlessHost::OnTick(uint64_t tick_time) {
  ThrowIfStopped();
  // Skipped ticks do not raise frames_, so frame numbers have no gaps.
  if (adapter_ == nullptr || adapter_->mode != kGraphicsMode) return;
  try {
    for (auto& sink : sinks_) sink->Frame(frames_, act_, *adapter_);
  } catch (const std::bad_alloc&) {
    // frames_ has not moved on yet and names the frame that failed.
    throw OutOfMemory("writing frame " + std::to_string(frames_));
  }
  if (progress_) progress_->Frame(frames_, act_, tick_time);
  ++frames_;
}

void HeadlessHost::Finish() {
  if (progress_) progress_->Clear();
  for (auto& sink : sinks_) sink->Finish();
  // All or none: a stop signal before this point leaves no output in place.
  ThrowIfStopped();
  for (auto& sink : sinks_) sink->Commit();
}

void HeadlessHost::DelayMs(uint16_t ms) {
  ThrowIfStopped();
  clock_.Delay(ms);
}

void HeadlessHost::ScreenCopied() {
  ThrowIfStopped();
  clock_.ScreenCopied();
}

TimeOfDay HeadlessHost::ReadTimeOfDay() {
  return VirtualTimeOfDay(start_time_us_, clock_.now());
}

bool HeadlessHost::KeyWaiting() {
  ThrowIfStopped();
  // A key test costs time, so a loop that only polls for a key still reaches later ticks.
  clock_.KeyTest();
  return keyboard_.KeyWaiting();
}

void HeadlessHost::VideoModeSelected(uint8_t mode) {
  // The console's text must not land on the progress line.
  if (progress_ && mode != kGraphicsMode) progress_->Clear();
  console_.ModeSelected();
}

}  // namespace nordax
