#include "host/web/web_host.h"

#include "machine/vga.h"
#include "host/clock/time_of_day.h"
#include "host/terminal/cp437.h"
#include "host/terminal/process_heap.h"
#include "host/web/page.h"

namespace nordax {
namespace {

// However busy the show is, the browser gets a turn this often, so the page
// keeps taking keys and drawing.
constexpr uint64_t kTurnEveryUs = 50'000;

static_assert(sizeof(DacEntry) == 3, "the palette is handed over as 768 bytes");

}  // namespace

WebHost::WebHost(const PageSettings& settings)
    : start_ms_(page::NowMs()),
      start_time_of_day_us_(settings.virtual_start_us.value_or(LocalTimeOfDayUs())),
      stop_frame_(settings.stop_frame) {
  const uint32_t period = TickPeriodUs(settings.fps);
  if (settings.virtual_start_us) {
    const bool paced = !settings.stop_frame;
    virtual_clock_.emplace(period, paced, Platform(), [this] { OnFrame(); });
  } else {
    real_clock_.emplace(period, /*uncapped=*/false, Platform(), [this] { OnFrame(); });
  }
}

PacedClock::Platform WebHost::Platform() {
  return {[this] { return ElapsedUs(); }, [this](uint64_t t) { SleepUntil(t); }};
}

uint64_t WebHost::ElapsedUs() const {
  const double ms = page::NowMs() - start_ms_;
  return ms > 0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

// The browser's timers wake no earlier than asked, so sleep the remaining
// milliseconds rounded up: a tick is then at most about a millisecond late.
void WebHost::SleepUntil(uint64_t t) {
  for (;;) {
    const uint64_t now = ElapsedUs();
    if (now >= t) {
      if (now - last_turn_us_ < kTurnEveryUs) return;
      page::Sleep(0);
    } else {
      page::Sleep(static_cast<uint32_t>((t - now + 999) / 1000));
    }
    last_turn_us_ = ElapsedUs();
    if (last_turn_us_ >= t) return;
  }
}

void WebHost::Attach(const Adapter& adapter) {
  adapter_ = &adapter;
  ShowTextColour();
}

void WebHost::OnFrame() {
  if (adapter_->mode != kGraphicsMode) return;
  page::Picture(adapter_->vga.data(), reinterpret_cast<const uint8_t*>(adapter_->dac.data()));
  if (stop_frame_ && frames_ == *stop_frame_) Hold();
  ++frames_;
}

// The test hook's end: the picture stays, and the show never goes on.
void WebHost::Hold() {
  page::Held(frames_);
  for (;;) page::Sleep(1000);
}

void WebHost::DelayMs(uint16_t ms) {
  if (real_clock_) {
    real_clock_->Delay(ms);
  } else {
    virtual_clock_->Delay(ms);
  }
}

void WebHost::ScreenCopied() {
  if (real_clock_) {
    real_clock_->ScreenCopied();
  } else {
    virtual_clock_->ScreenCopied();
  }
}

bool WebHost::KeyWaiting() {
  if (real_clock_) {
    real_clock_->KeyTest();
  } else {
    virtual_clock_->KeyTest();
  }
  return page::KeyWaiting();
}

TimeOfDay WebHost::ReadTimeOfDay() {
  const uint64_t elapsed = real_clock_ ? ElapsedUs() : virtual_clock_->now();
  return VirtualTimeOfDay(start_time_of_day_us_, elapsed);
}

// Keys up to Enter, echoing printable ones and erasing one on Backspace.
void WebHost::ReadLine() {
  for (;;) {
    int key = page::TakeKey();
    if (key < 0) {
      page::Sleep(10);
      continue;
    }
    if (key == '\r' || key == '\n') break;
    if (key == 8 || key == 127) {
      page::EchoBackspace();
    } else if (key >= 32 && key < 127) {
      page::Echo(static_cast<char>(key));
    }
  }
  page::EchoEnd();
}

void WebHost::WriteLine(std::string_view cp437) {
  page::WriteLine(Cp437ToUtf8(cp437));
}

void WebHost::VideoModeSelected(uint8_t mode) {
  if (mode == kGraphicsMode) {
    page::GraphicsMode();
  } else {
    page::TextMode();
    ShowTextColour();
  }
}

// In text mode, register 7 is the colour of the console's text.
void WebHost::PaletteWritten(uint8_t index) {
  if (index == 7 && adapter_->mode == kTextMode) ShowTextColour();
}

void WebHost::ShowTextColour() {
  const DacEntry c = adapter_->dac[7];
  page::TextColour(Component8(c.red), Component8(c.green), Component8(c.blue));
}

int32_t WebHost::LargestFreeBlock() {
  return LargestFreeHeapBlock();
}
void* WebHost::AllocateBlock(uint16_t size) {
  return AllocateHeapBlock(size);
}
void WebHost::FreeBlock(void* block, uint16_t /*size*/) {
  FreeHeapBlock(block);
}

}  // namespace nordax
