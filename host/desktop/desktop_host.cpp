#include "host/desktop/desktop_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/desktop/window_system.h"
#include "host/desktop/window_title.h"
#include "host/host_error.h"
#include "host/platform/signals.h"
#include "host/platform/sleep.h"
#include "host/platform/terminal.h"
#include "host/platform/utf8_path.h"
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
      player_(settings.play),
      console_(console),
      keyboard_(keyboard),
      start_(std::chrono::steady_clock::now()),
      windows_(std::move(windows)),
      // The window is the monitor: there from the first mode set, in either
      // mode, except while the show runs ahead unseen or after the window
      // was closed.
      modeSets_([this](bool /*graphics*/) {
        if (!windows_->IsOpen() && !closed_ && !player_.runningAhead()) OpenWindow();
      }) {
  player_.AddConsole(text_);
  player_.AddConsole(modeSets_);
  player_.AddConsole(console_);
}

DesktopHost::~DesktopHost() = default;

// The window opens at once and shows the text mode from the first moment
// (the caption and its fade), unless the show runs ahead unseen first.
Ending DesktopHost::Play() {
  const Core& core = player_.core();
  if (player_.runningAhead()) {
    RunAhead();
  } else {
    OpenWindow();
    Present();
  }
  // Real time goes on from the show's time now.
  player_.StartRealTime(ElapsedUs());
  while (core.state() != RunState::kEnded) {
    PumpEvents();
    if (holding_) {
      Hold();
    } else if (core.state() == RunState::kReadingLine) {
      ReadLine();
    } else if (settings_.play.show.uncapped) {
      StepUncapped();
    } else {
      StepPaced();
    }
  }
  if (settings_.hold) HoldTheEnd();
  return core.ending();
}

uint64_t DesktopHost::ElapsedUs() const {
  const auto d = std::chrono::steady_clock::now() - start_;
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

// The virtual clock as fast as it goes, drawing nothing, up to the first
// frame of the acts to be seen, which is then shown.
void DesktopHost::RunAhead() {
  player_.RunAhead([&] {
    PumpEvents();
    return true;
  });
  if (!windows_->IsOpen() && !closed_) OpenWindow();
  Present();
}

// The keys end only when both keyboards have: while the window is open it
// can still type the line after an abort, as it is the only one when the
// program was started without a terminal (standard input at its end).
Tick DesktopHost::Step(uint64_t elapsed_us) {
  const std::string keys = keyboard_.TakeKeys();
  return player_.Step({.keys = keys,
                       .keysEnded = keyboard_.ended() && !windows_->IsOpen(),
                       .close = closed_,
                       .elapsedUs = elapsed_us});
}

// One tick when it falls due; when the machine has fallen behind, the
// newest picture only.
void DesktopHost::StepPaced() {
  if (!closed_) SleepUntil(player_.NextTickDueAt());
  if (holding_ || !Step().reached) return;
  const uint64_t now = ElapsedUs();
  if (!player_.TickDue(now)) Present();
  player_.ForgetLag(now);
}

// To the show's next wait; a wait sleeps until the show's time, which
// follows the real time.
void DesktopHost::StepUncapped() {
  const Core& core = player_.core();
  Step(ElapsedUs());
  const uint64_t now = ElapsedUs();
  if (now >= nextPictureUs_ || core.timeUs() > now) {
    Present();
    nextPictureUs_ = now + core.tickPeriodUs();
  }
  if (!closed_ && core.timeUs() > now) SleepUntil(core.timeUs());
}

// The Pause key: nothing steps until the next key; the real time held is
// left out of the show's, which goes on where it was.
void DesktopHost::Hold() {
  const auto began = std::chrono::steady_clock::now();
  while (holding_ && !closed_) {
    SleepForUs(kEventIntervalUs);
    PumpEvents();
  }
  start_ += std::chrono::steady_clock::now() - began;
}

// A while for a key from the terminal; with no terminal, for the window's,
// which come with its events.
void DesktopHost::WaitForKeys() {
  if (keyboard_.ended()) {
    SleepForUs(kEventIntervalUs);
  } else {
    keyboard_.WaitForKey(kEventIntervalMs);
  }
}

// The keys come from the window (taken as its events are) and the terminal.
void DesktopHost::ReadLine() {
  WaitForKeys();
  Step();
  Present();
}

// The last screen stays until a key, from the window or the terminal, or
// until the window is closed.
void DesktopHost::HoldTheEnd() {
  if (closed_ || !windows_->IsOpen()) return;
  heldEnd_ = true;
  Present();
  keyboard_.TakeKeys();
  while (!closed_) {
    PumpEvents();
    if (!keyboard_.TakeKeys().empty()) return;
    WaitForKeys();
  }
}

void DesktopHost::OpenWindow() {
  windows_->Open(settings_.scale, settings_.fullscreen);
  player_.ShowMonitorAgain();
}

// The picture when it changed; in text mode the text screen when it did.
void DesktopHost::Present() {
  if (!windows_->IsOpen()) return;
  const Player::MonitorChange change = player_.TakeMonitorChange();
  if (change.picture) {
    image_.Take(*change.picture);
  } else if (change.text) {
    image_.Take(text_);
  } else {
    return;
  }
  windows_->Show(image_);
}

void DesktopHost::SleepUntil(uint64_t t) {
  for (;;) {
    PumpEvents();
    const uint64_t now = ElapsedUs();
    if (closed_ || holding_ || now >= t) return;
    SleepForUs(std::min(t - now, kEventIntervalUs));
  }
}

// Every wait passes here: a safe point for a stop signal.
void DesktopHost::PumpEvents() {
  ThrowIfStopped();
  holding_ = false;  // unless the window still holds
  if (!windows_->IsOpen()) return;
  const WindowSystem::Events events = windows_->Pump(keyboard_);
  holding_ = events.holding;
  if (events.savePicture) SavePicture();
  if (events.closed) {
    WindowClosed();
    return;
  }
  UpdateTitle();
}

void DesktopHost::Notify(const std::string& notice, int seconds) {
  notice_ = notice;
  noticeUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

// Set only when it changes: each look at the events comes here.
void DesktopHost::UpdateTitle() {
  if (!notice_.empty() && std::chrono::steady_clock::now() >= noticeUntil_) notice_.clear();
  const std::string title =
      WindowTitle({.paused = holding_,
                   .readingLine = player_.core().state() == RunState::kReadingLine,
                   .heldEnd = heldEnd_,
                   .notice = notice_});
  if (title == title_) return;
  title_ = title;
  windows_->SetTitle(title_);
}

// The window goes at once; the show ends at its next key test, and until
// then nothing waits.
void DesktopHost::WindowClosed() {
  closed_ = true;
  windows_->Close();
}

// nordax-0001.png, nordax-0002.png, ...: the first name not yet taken in the
// pictures' folder, by anything (a link too, which is never written
// through). The title says where it went, or why it could not; a launch
// from the desktop's menu has no terminal to say it on.
void DesktopHost::SavePicture() {
  constexpr int kSavedSeconds = 4;
  constexpr int kFailedSeconds = 8;
  try {
    std::string folder;
    if (!settings_.pictures.empty()) {
      std::error_code error;
      std::filesystem::create_directories(Utf8Path(settings_.pictures), error);
      if (error) {
        throw HostError("cannot make the folder " + settings_.pictures + ": " + error.message());
      }
      folder = settings_.pictures + "/";
    }
    for (int n = 1; n <= 9999; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "nordax-%04d.png", n);
      const std::string path = folder + name;
      if (!windows_->SavePicture(path)) continue;
      Notify("picture saved as " + path, kSavedSeconds);
      return;
    }
    throw HostError("no free name for the picture (nordax-0001.png to nordax-9999.png)");
  } catch (const HostError& e) {
    PrintError(e.what());
    Notify(std::string("picture not saved: ") + e.what(), kFailedSeconds);
  }
}

}  // namespace nordax
