#include "host/web/page_player.h"

#include <string>

#include "host/platform/environment.h"
#include "host/text/cp437.h"
#include "host/text/message.h"
#include "host/web/page.h"

namespace nordax {
namespace {

// Running ahead, the page still gets a turn this often to take keys and draw.
constexpr double kTurnMs = 25;

uint64_t Microseconds(double ms) {
  return ms > 0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

}  // namespace

PagePlayer::PagePlayer(const PageSettings& s)
    : settings_(s),
      core_({.fps = s.fps, .startTimeUs = s.virtual_start_us.value_or(LocalTimeOfDayUs())}),
      period_us_(TickPeriodUs(s.fps)),
      running_ahead_(s.stop_frame.has_value() || s.first_act > 0) {
  const DacEntry text = core_.picture().palette[7];
  page::TextColour(Component8(text.red), Component8(text.green), Component8(text.blue));
}

PagePlayer::Next PagePlayer::Turn(double now_ms, bool visible) {
  if (core_.state() == RunState::kEnded) return End();
  return running_ahead_ ? RunAhead(now_ms) : Play(now_ms, visible);
}

// The virtual clock as fast as it goes, drawing nothing, up to the frame
// asked for: held there, or played on from there.
PagePlayer::Next PagePlayer::RunAhead(double now_ms) {
  while (core_.state() == RunState::kRunning && page::NowMs() - now_ms < kTurnMs) {
    const Tick tick = core_.Step();
    ShowConsole();
    if (!tick.frame) continue;
    if (settings_.stop_frame && tick.number == *settings_.stop_frame) {
      // A frame of another act than the range asked for is not held.
      if (settings_.first_act > 0 && PastAct(tick.act, settings_.last_act)) {
        return Refuse("frame " + std::to_string(tick.number) + " is in act " +
                      std::to_string(tick.act) + ", after the acts ?acts= names");
      }
      if (settings_.first_act > 0 && tick.act < settings_.first_act) {
        return Refuse("frame " + std::to_string(tick.number) + " is in act " +
                      std::to_string(tick.act) + ", before the acts ?acts= names");
      }
      ShowPicture();
      page::Held(tick.number);
      return Next::kNever;
    }
    if (!settings_.stop_frame && tick.act >= settings_.first_act) {
      running_ahead_ = false;
      ShowPicture();
      next_tick_us_ = tick.timeUs + period_us_;
      pacer_.emplace(Microseconds(page::NowMs()), tick.timeUs);
      return Next::kAnimationFrame;
    }
  }
  if (core_.state() == RunState::kEnded) {
    if (settings_.stop_frame && core_.frames() <= *settings_.stop_frame) {
      return Refuse("the show has frames 0 to " + std::to_string(core_.frames() - 1) +
                    ", so none is frame " + std::to_string(*settings_.stop_frame));
    }
    return End();
  }
  return core_.state() == RunState::kReadingLine ? Next::kAnimationFrame : Next::kAtOnce;
}

// A query that cannot be played as asked ends the page as a bad command line
// ends the program: exit 2, and why.
PagePlayer::Next PagePlayer::Refuse(const std::string& why) {
  page::Ended(2, "nordax: ?stop=" + std::to_string(*settings_.stop_frame) + ": " + why);
  return Next::kNever;
}

// Every tick that has fallen due, then the newest picture.
PagePlayer::Next PagePlayer::Play(double now_ms, bool visible) {
  const uint64_t now = Microseconds(now_ms);
  if (!pacer_) {
    pacer_.emplace(now, 0);
    next_tick_us_ = period_us_;
  }
  if (!visible) {
    pacer_->Pause(now);
    return Next::kAnimationFrame;
  }
  pacer_->Resume(now);
  if (core_.state() == RunState::kReadingLine) {
    Step();
  } else {
    while (core_.state() == RunState::kRunning && pacer_->Due(next_tick_us_, now)) {
      Step();
    }
    pacer_->ForgetLag(next_tick_us_, now);
  }
  if (core_.state() == RunState::kEnded) return End();
  ShowPicture();
  return Next::kAnimationFrame;
}

void PagePlayer::Step(uint64_t elapsed_us) {
  std::string keys;
  for (int key = page::TakeKey(); key >= 0; key = page::TakeKey()) {
    keys += static_cast<char>(key);
  }
  const Tick tick = core_.Step({.keys = keys, .elapsedUs = elapsed_us});
  ShowConsole();
  if (tick.reached) next_tick_us_ = tick.timeUs + period_us_;
  if (tick.frame && settings_.first_act > 0 && PastAct(tick.act, settings_.last_act)) {
    core_.SkipToEnding();
  }
}

void PagePlayer::ShowConsole() {
  for (const ConsoleEvent& e : core_.console()) {
    switch (e.kind) {
      case ConsoleEvent::Kind::kModeSet:
        if (e.graphics) {
          page::GraphicsMode();
          shown_ = false;
        } else {
          page::TextMode();
          page::TextColour(Component8(e.colour.red), Component8(e.colour.green),
                           Component8(e.colour.blue));
        }
        break;
      case ConsoleEvent::Kind::kLine:
        page::WriteLine(Cp437ToUtf8(e.text));
        break;
      case ConsoleEvent::Kind::kRecolour:
        page::TextColour(Component8(e.colour.red), Component8(e.colour.green),
                         Component8(e.colour.blue));
        break;
      case ConsoleEvent::Kind::kEcho:
        page::Echo(e.text.empty() ? ' ' : e.text[0]);
        break;
      case ConsoleEvent::Kind::kBackspace:
        page::EchoBackspace();
        break;
      case ConsoleEvent::Kind::kLineEnd:
        page::EchoEnd();
        break;
    }
  }
}

void PagePlayer::ShowPicture() {
  if (!core_.graphics()) return;
  const Picture p = core_.picture();
  if (shown_ && p.pixelsVersion == shown_pixels_ && p.paletteVersion == shown_palette_) return;
  static_assert(sizeof(DacEntry) == 3, "the palette is handed over as 768 bytes");
  const uint64_t frame = core_.frames() > 0 ? core_.frames() - 1 : 0;
  page::Picture(frame, p.pixels, reinterpret_cast<const uint8_t*>(p.palette));
  shown_ = true;
  shown_pixels_ = p.pixelsVersion;
  shown_palette_ = p.paletteVersion;
}

PagePlayer::Next PagePlayer::End() {
  const std::string_view message = EndMessage(core_.exitCode());
  page::Ended(core_.exitCode(), message.empty() ? "" : "nordax: " + std::string(message));
  return Next::kNever;
}

}  // namespace nordax
