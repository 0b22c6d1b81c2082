#include "host/desktop/desktop_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/desktop/window_system.h"
#include "host/host_error.h"
#include "host/platform/environment.h"
#include "host/platform/signals.h"
#include "host/platform/sleep.h"
#include "host/platform/terminal.h"
#include "host/player/tick_pacer.h"
#include "host/terminal/text_console.h"
#include "host/text/message.h"

namespace nordax {
namespace {

// Between ticks the process sleeps, waking this often to take window events.
constexpr uint64_t kEventIntervalUs = 10'000;
constexpr int kEventIntervalMs = 10;

}  // namespace

DesktopHost::DesktopHost(const WindowSettings& settings, std::unique_ptr<WindowSystem> windows,
                         TextConsole& console, Keyboard& keyboard)
    : settings_(settings),
      console_(console),
      keyboard_(keyboard),
      start_(std::chrono::steady_clock::now()),
      windows_(std::move(windows)) {}

DesktopHost::~DesktopHost() = default;

int DesktopHost::Play() {
  const bool skipping = settings_.skip_to_act > 0;
  Core core({.fps = settings_.fps,
             .startTimeUs = skipping ? settings_.start_time_us : LocalTimeOfDayUs(),
             .uncapped = settings_.uncapped});
  if (skipping) SkipAhead(core);
  // Real time goes on from the show's time now.
  TickPacer pacer(ElapsedUs(), core.timeUs());
  next_tick_us_ = (core.timeUs() / TickPeriodUs(settings_.fps) + 1) * TickPeriodUs(settings_.fps);
  while (core.state() != RunState::kEnded) {
    PumpEvents();
    if (core.state() == RunState::kReadingLine) {
      ReadLine(core);
    } else if (settings_.uncapped) {
      StepUncapped(core);
    } else {
      StepPaced(core, pacer);
    }
  }
  return core.exitCode();
}

uint64_t DesktopHost::ElapsedUs() const {
  const auto d = std::chrono::steady_clock::now() - start_;
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

// The virtual clock as fast as it goes, drawing nothing, up to the first
// frame of the act asked for, which is then shown.
void DesktopHost::SkipAhead(Core& core) {
  drawing_ = false;
  while (core.state() == RunState::kRunning) {
    PumpEvents();
    const Tick tick = Step(core);
    if (tick.frame && tick.act >= settings_.skip_to_act) break;
  }
  drawing_ = true;
  if (core.graphics() && !windows_->IsOpen() && !closed_) OpenWindow();
  Present(core);
}

Tick DesktopHost::Step(Core& core, uint64_t elapsed_us) {
  const std::string keys = keyboard_.TakeKeys();
  const Tick tick = core.Step(
      {.keys = keys, .keysEnded = keyboard_.ended(), .close = closed_, .elapsedUs = elapsed_us});
  ShowConsole(core);
  return tick;
}

// One tick when it falls due; when the machine has fallen behind, the
// newest picture only.
void DesktopHost::StepPaced(Core& core, TickPacer& pacer) {
  if (!closed_) SleepUntil(pacer.DueAt(next_tick_us_));
  const Tick tick = Step(core);
  if (!tick.reached) return;
  next_tick_us_ = tick.timeUs + TickPeriodUs(settings_.fps);
  if (tick.frame && settings_.skip_to_act > 0 && PastAct(tick.act, settings_.last_act)) {
    core.SkipToEnding();
    return;
  }
  const uint64_t now = ElapsedUs();
  if (!pacer.Due(next_tick_us_, now)) Present(core);
  pacer.ForgetLag(next_tick_us_, now);
}

// To the show's next wait; a wait sleeps until the show's time, which
// follows the real time.
void DesktopHost::StepUncapped(Core& core) {
  Step(core, ElapsedUs());
  const uint64_t now = ElapsedUs();
  if (now >= next_tick_us_ || core.timeUs() > now) {
    Present(core);
    next_tick_us_ = now + TickPeriodUs(settings_.fps);
  }
  if (!closed_ && core.timeUs() > now) SleepUntil(core.timeUs());
}

// The window is gone in text mode: the keys come from the terminal.
void DesktopHost::ReadLine(Core& core) {
  keyboard_.WaitForKey(kEventIntervalMs);
  Step(core);
}

void DesktopHost::ShowConsole(const Core& core) {
  for (const ConsoleEvent& e : core.console()) {
    if (e.kind != ConsoleEvent::Kind::kModeSet) continue;
    if (!e.graphics) {
      windows_->Close();
    } else if (!windows_->IsOpen() && !closed_ && drawing_) {
      OpenWindow();
    }
  }
  console_.Apply(core.console());
}

void DesktopHost::OpenWindow() {
  windows_->Open(settings_.scale, settings_.fullscreen);
  shown_ = false;
}

void DesktopHost::Present(const Core& core) {
  if (!windows_->IsOpen() || !core.graphics()) return;
  const Picture picture = core.picture();
  if (shown_ && picture.pixelsVersion == shown_pixels_ && picture.paletteVersion == shown_palette_)
    return;
  windows_->Show(picture);
  shown_ = true;
  shown_pixels_ = picture.pixelsVersion;
  shown_palette_ = picture.paletteVersion;
}

void DesktopHost::SleepUntil(uint64_t t) {
  for (;;) {
    PumpEvents();
    const uint64_t now = ElapsedUs();
    if (closed_ || now >= t) return;
    SleepForUs(std::min(t - now, kEventIntervalUs));
  }
}

// Every wait passes here: a safe point for a stop signal.
void DesktopHost::PumpEvents() {
  ThrowIfStopped();
  if (!windows_->IsOpen()) return;
  const WindowSystem::Events events = windows_->Pump(keyboard_);
  if (events.save_picture) SavePicture();
  if (events.closed) WindowClosed();
}

// The window goes at once; the show ends at its next key test, and until
// then nothing waits.
void DesktopHost::WindowClosed() {
  closed_ = true;
  windows_->Close();
}

// nordax-0001.png, nordax-0002.png, ...: the first name not yet taken here.
void DesktopHost::SavePicture() {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "nordax-%04d.png", n);
    std::error_code error;
    if (std::filesystem::exists(name, error) || error) continue;
    try {
      windows_->SavePicture(name);
    } catch (const HostError& e) {
      PrintError(e.what());
    }
    return;
  }
  std::fputs("nordax: no free name for the picture (nordax-0001.png to nordax-9999.png)\n", stderr);
}

}  // namespace nordax
