// The window system of Linux and the other desktops SDL knows.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/desktop/window_system.h"
#include "host/host_error.h"
#include "host/platform/terminal.h"
#include "host/sdl/display_lost.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_window.h"

namespace nordax {
namespace {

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

class SdlSystem : public WindowSystem {
 public:
  SdlSystem() { StartVideo(); }
  ~SdlSystem() override {
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  void Open(int scale, bool fullscreen) override {
    window_ = std::make_unique<SdlWindow>(scale, fullscreen);
    window_->SetTitle(title_);
  }
  void SetTitle(const std::string& title) override {
    title_ = title;
    if (window_ != nullptr) window_->SetTitle(title_);
  }
  void Close() override {
    window_.reset();
    holding_ = false;
  }
  bool IsOpen() const override { return window_ != nullptr; }
  void Show(const ScreenImage& image) override { window_->Show(image); }
  bool SavePicture(const std::string& path) const override { return window_->SavePicture(path); }

  Events Pump(Keyboard& keyboard) override {
    Events events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, keyboard, events);
    events.holding = holding_;
    return events;
  }

 private:
  void Handle(const SDL_Event& event, Keyboard& keyboard, Events& events) {
    switch (event.type) {
      case SDL_QUIT:
        events.closed = true;
        return;
      case SDL_WINDOWEVENT:
        if (window_ == nullptr || event.window.windowID != window_->id()) return;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          events.closed = true;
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
        } else if (key.sym == SDLK_PRINTSCREEN || (key.sym == SDLK_F5 && (key.mod & KMOD_CTRL))) {
          // Desktops often take PrtSc for themselves; Ctrl+F5 is the show's.
          if (event.key.repeat == 0) events.savePicture = true;
        } else if (key.sym == SDLK_PAUSE) {
          holding_ = true;
        } else if (const auto byte = PcKey(key.sym, key.mod)) {
          if (holding_) {
            holding_ = false;
          } else {
            keyboard.Push(*byte);
          }
        }
        return;
      }
      default:
        return;
    }
  }

  std::unique_ptr<SdlWindow> window_;
  std::string title_ = "nordax";
  bool holding_ = false;
};

}  // namespace

std::unique_ptr<WindowSystem> StartWindowSystem() {
  return std::make_unique<SdlSystem>();
}

}  // namespace nordax
