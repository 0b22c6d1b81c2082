/*
 * Serves a show's requests without a window, on virtual time. Delays, screen copies and key tests
 * drive clock_, whose ticks come back through OnTick and go to the sinks while the adapter is in
 * graphics mode. Text goes to the console in the adapter's colour 7, so Attach must come before
 * any line is written.
 */
#include "host/headless_host.h"

#include "display/adapter.h"
#include "host/process_heap.h"
#include "host/terminal_input.h"
#include "host/text_console.h"

namespace nordax {

TimeOfDay VirtualTimeOfDay(uint64_t start_us, uint64_t elapsed_us) {
  // From 23:59:59.99, 20000 microseconds more pass midnight: the remainder is 10000, one
  // hundredth, so the time is 00:00:00.01.
  const uint64_t hundredths = ((start_us + elapsed_us) % kMicrosPerDay) / 10'000u;
  TimeOfDay t;
  t.hundredths = static_cast<uint16_t>(hundredths % 100);
  t.seconds = static_cast<uint16_t>(hundredths / 100 % 60);
  t.minutes = static_cast<uint16_t>(hundredths / 6000 % 60);
  // The remainder above keeps this below 24 without another modulo.
  t.hours = static_cast<uint16_t>(hundredths / 360000);
  return t;
}

HeadlessHost::HeadlessHost(uint32_t fps, uint64_t start_time_us, TextConsole& console,
                           Keyboard& keyboard, std::vector<std::unique_ptr<FrameSink>> sinks)
    : clock_(TickPeriodUs(fps)),
      start_time_us_(start_time_us),
      console_(console),
      keyboard_(keyboard),
      sinks_(std::move(sinks)) {
  clock_.SetTickHandler([this](uint64_t tick_time) { OnTick(tick_time); });
}

void HeadlessHost::OnTick(uint64_t tick_time) {
  if (adapter_ == nullptr || adapter_->mode != kGraphicsMode) return;
  for (auto& sink : sinks_) sink->Frame(frames_, act_, *adapter_);
  if (progress_) progress_->Frame(frames_, act_, tick_time);
  ++frames_;
}

void HeadlessHost::Finish() {
  if (progress_) progress_->Clear();
  for (auto& sink : sinks_) sink->Finish();
}

TimeOfDay HeadlessHost::ReadTimeOfDay() {
  return VirtualTimeOfDay(start_time_us_, clock_.now());
}

bool HeadlessHost::KeyWaiting() {
  clock_.KeyTest();
  return keyboard_.KeyWaiting();
}

void HeadlessHost::ReadLine() {
  // The qualification is needed: the member's own name hides the free function.
  nordax::ReadLine(keyboard_, console_);
}

void HeadlessHost::WriteLine(std::string_view cp437) {
  console_.WriteLine(cp437, adapter_->dac[7]);
}

void HeadlessHost::VideoModeSelected(uint8_t mode) {
  // The console's text must not land on the progress line.
  if (progress_ && mode != kGraphicsMode) progress_->Clear();
  console_.ModeSelected();
}

void HeadlessHost::PaletteWritten(uint8_t index) {
  // Entry 7 colours the console's text; changes made in graphics mode leave the console alone.
  if (index == 7 && adapter_->mode == kTextMode) console_.Recolour(adapter_->dac[7]);
}

int32_t HeadlessHost::LargestFreeBlock() {
  return LargestFreeHeapBlock();
}
void* HeadlessHost::AllocateBlock(uint16_t size) {
  return AllocateHeapBlock(size);
}
// The heap frees by pointer alone, so the size goes unused.
void HeadlessHost::FreeBlock(void* block, uint16_t /*size*/) {
  FreeHeapBlock(block);
}

}  // namespace nordax
