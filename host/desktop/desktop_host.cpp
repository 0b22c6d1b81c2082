#include "host/desktop/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "host/clock/tick_pacer.h"
#include "host/clock/time_of_day.h"
#include "host/desktop/display_lost.h"
#include "host/desktop/sdl_keys.h"
#include "host/desktop/sdl_window.h"
#include "host/host_error.h"
#include "host/stop_signal.h"
#include "host/terminal/message.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"

namespace nordax {
namespace {

// Between ticks the process sleeps, waking this often to take window events.
constexpr uint64_t kEventIntervalUs = 10'000;
constexpr int kEventIntervalMs = 10;

constexpr const char* kUseHeadless = "play it with --headless, or record it with --record PATH";

// The window systems there are to open a window on, in SDL's order. Left to
// itself, SDL would fall back to drivers that show nothing (or take over the
// console's screen); a driver chosen explicitly is the user's call.
std::string WindowSystems() {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr) return chosen;
  std::string systems;
  if (std::getenv("DISPLAY") != nullptr) systems = "x11";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr)
    systems += systems.empty() ? "wayland" : ",wayland";
  return systems;
}

void StartVideo() {
  const std::string systems = WindowSystems();
  if (systems.empty()) {
    throw HostError(std::string("no display to open the window on (no X11 or Wayland); ") +
                    kUseHeadless);
  }
  // The program handles the signals that end it; the show paces itself
  // by its own clock, never by the display's refresh.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's pixels are written directly: no GPU renderer, whose
  // threads would cost more than the scaling of a 320 x 200 picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw HostError(std::string("cannot open the display (") + SDL_GetError() + "); " +
                    kUseHeadless);
  }
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) EndOnLostDisplay();
  SDL_StopTextInput();
}

}  // namespace

SdlHost::SdlHost(const WindowSettings& settings, TextConsole& console, Keyboard& keyboard)
    : settings_(settings),
      console_(console),
      keyboard_(keyboard),
      start_(std::chrono::steady_clock::now()) {
  StartVideo();
}

SdlHost::~SdlHost() {
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

int SdlHost::Play() {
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

uint64_t SdlHost::ElapsedUs() const {
  const auto d = std::chrono::steady_clock::now() - start_;
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

// The virtual clock as fast as it goes, drawing nothing, up to the first
// frame of the act asked for, which is then shown.
void SdlHost::SkipAhead(Core& core) {
  drawing_ = false;
  while (core.state() == RunState::kRunning) {
    PumpEvents();
    const Tick tick = Step(core);
    if (tick.frame && tick.act >= settings_.skip_to_act) break;
  }
  drawing_ = true;
  if (core.graphics() && window_ == nullptr && !closed_) {
    window_ = std::make_unique<SdlWindow>(settings_.scale, settings_.fullscreen);
  }
  Present(core);
}

Tick SdlHost::Step(Core& core, uint64_t elapsed_us) {
  const std::string keys = keyboard_.TakeKeys();
  const Tick tick = core.Step(
      {.keys = keys, .keysEnded = keyboard_.ended(), .close = closed_, .elapsedUs = elapsed_us});
  ShowConsole(core);
  return tick;
}

// One tick when it falls due; when the machine has fallen behind, the
// newest picture only.
void SdlHost::StepPaced(Core& core, TickPacer& pacer) {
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
void SdlHost::StepUncapped(Core& core) {
  Step(core, ElapsedUs());
  const uint64_t now = ElapsedUs();
  if (now >= next_tick_us_ || core.timeUs() > now) {
    Present(core);
    next_tick_us_ = now + TickPeriodUs(settings_.fps);
  }
  if (!closed_ && core.timeUs() > now) SleepUntil(core.timeUs());
}

// The window is gone in text mode: the keys come from the terminal.
void SdlHost::ReadLine(Core& core) {
  keyboard_.WaitForKey(kEventIntervalMs);
  Step(core);
}

void SdlHost::ShowConsole(const Core& core) {
  for (const ConsoleEvent& e : core.console()) {
    if (e.kind != ConsoleEvent::Kind::kModeSet) continue;
    if (!e.graphics) {
      window_.reset();
    } else if (window_ == nullptr && !closed_ && drawing_) {
      window_ = std::make_unique<SdlWindow>(settings_.scale, settings_.fullscreen);
      shown_ = false;
    }
  }
  console_.Apply(core.console());
}

void SdlHost::Present(const Core& core) {
  if (window_ == nullptr || !core.graphics()) return;
  const Picture picture = core.picture();
  if (shown_ && picture.pixelsVersion == shown_pixels_ && picture.paletteVersion == shown_palette_)
    return;
  window_->Show(picture);
  shown_ = true;
  shown_pixels_ = picture.pixelsVersion;
  shown_palette_ = picture.paletteVersion;
}

void SdlHost::SleepUntil(uint64_t t) {
  for (;;) {
    PumpEvents();
    const uint64_t now = ElapsedUs();
    if (closed_ || now >= t) return;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(t - now, kEventIntervalUs)));
  }
}

// Every wait passes here: a safe point for a stop signal.
void SdlHost::PumpEvents() {
  ThrowIfStopped();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void SdlHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      WindowClosed();
      return;
    case SDL_WINDOWEVENT:
      if (window_ == nullptr || event.window.windowID != window_->id()) return;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        WindowClosed();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_->Redraw();
      }
      return;
    case SDL_KEYDOWN: {
      if (window_ == nullptr) return;
      const SDL_Keysym& key = event.key.keysym;
      if (IsFullscreenToggle(key.sym, key.mod)) {
        if (event.key.repeat == 0) window_->ToggleFullscreen();
      } else if (key.sym == SDLK_PRINTSCREEN) {
        if (event.key.repeat == 0) SavePicture();
      } else if (const auto byte = PcKey(key.sym, key.mod)) {
        keyboard_.Push(*byte);
      }
      return;
    }
    default:
      return;
  }
}

// The window goes at once; the show ends at its next key test, and until
// then nothing waits.
void SdlHost::WindowClosed() {
  closed_ = true;
  window_.reset();
}

// nordax-0001.png, nordax-0002.png, ...: the first name not yet taken here.
void SdlHost::SavePicture() {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "nordax-%04d.png", n);
    std::error_code error;
    if (std::filesystem::exists(name, error) || error) continue;
    try {
      window_->SavePicture(name);
    } catch (const HostError& e) {
      PrintError(e.what());
    }
    return;
  }
  std::fputs("nordax: no free name for the picture (nordax-0001.png to nordax-9999.png)\n", stderr);
}

}  // namespace nordax
