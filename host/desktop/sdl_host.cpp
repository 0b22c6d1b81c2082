#include "host/desktop/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "machine/vga.h"
#include "host/clock/time_of_day.h"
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
  SDL_StopTextInput();
}

}  // namespace

SdlHost::SdlHost(uint32_t fps, bool uncapped, int scale, bool fullscreen, TextConsole& console,
                 Keyboard& keyboard)
    : TerminalHost(console, keyboard),
      scale_(scale),
      fullscreen_(fullscreen),
      start_(std::chrono::steady_clock::now()),
      start_time_of_day_us_(LocalTimeOfDayUs()),
      clock_(TickPeriodUs(fps), uncapped,
             {[this] { return ElapsedUs(); }, [this](uint64_t t) { SleepUntil(t); }},
             [this] { ShowFrame(); }) {
  StartVideo();
}

SdlHost::~SdlHost() {
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

uint64_t SdlHost::ElapsedUs() const {
  const auto d = std::chrono::steady_clock::now() - start_;
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

void SdlHost::SleepUntil(uint64_t t) {
  for (;;) {
    PumpEvents();
    const uint64_t now = ElapsedUs();
    if (closed_ || now >= t) return;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(t - now, kEventIntervalUs)));
  }
}

void SdlHost::ShowFrame() {
  if (window_ == nullptr || !changed_) return;
  window_->Show(*adapter_);
  changed_ = false;
}

// Every wait and every call of the show passes here: a safe point for a stop
// signal.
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

void SdlHost::DelayMs(uint16_t ms) {
  PumpEvents();
  if (!closed_) clock_.Delay(ms);
}

void SdlHost::ScreenCopied() {
  PumpEvents();
  changed_ = true;
  if (!closed_) clock_.ScreenCopied();
}

bool SdlHost::KeyWaiting() {
  PumpEvents();
  if (!closed_) clock_.KeyTest();
  return closed_ || keyboard_.KeyWaiting();
}

TimeOfDay SdlHost::ReadTimeOfDay() {
  return VirtualTimeOfDay(start_time_of_day_us_, ElapsedUs());
}

void SdlHost::ReadLine() {
  // A closed window ends the show without waiting for a line.
  if (!closed_) TerminalHost::ReadLine();
}

void SdlHost::VideoModeSelected(uint8_t mode) {
  console_.ModeSelected();
  if (mode != kGraphicsMode) {
    window_.reset();
    return;
  }
  if (window_ == nullptr && !closed_) window_ = std::make_unique<SdlWindow>(scale_, fullscreen_);
  changed_ = true;
}

void SdlHost::PaletteWritten(uint8_t index) {
  if (adapter_->mode == kGraphicsMode) changed_ = true;
  RecolourConsoleIfText(index);
}

}  // namespace nordax
