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

PlaySettings ClockOf(const PageSettings& s) {
  PlaySettings play = s.play;
  if (!s.virtualClock) play.show.startTimeUs = LocalTimeOfDayUs();
  return play;
}

void TextColour(DacEntry c) {
  page::TextColour(Component8(c.red), Component8(c.green), Component8(c.blue));
}

}  // namespace

// The page's text screen shows what the console did.
class PagePlayer::PageConsole : public ConsoleView {
 public:
  void Apply(std::span<const ConsoleEvent> events) override {
    for (const ConsoleEvent& e : events) {
      switch (e.kind) {
        case ConsoleEvent::Kind::kModeSet:
          if (e.graphics) {
            page::GraphicsMode();
          } else {
            page::TextMode();
            TextColour(e.colour);
          }
          break;
        case ConsoleEvent::Kind::kLine:
          page::WriteLine(Cp437ToUtf8(e.text));
          break;
        case ConsoleEvent::Kind::kRecolour:
          TextColour(e.colour);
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
};

PagePlayer::PagePlayer(const PageSettings& s)
    : settings_(s), player_(ClockOf(s)), console_(std::make_unique<PageConsole>()) {
  player_.AddConsole(*console_);
  TextColour(player_.core().picture().palette[7]);
}

PagePlayer::~PagePlayer() = default;

PagePlayer::Next PagePlayer::Turn(double now_ms, bool visible) {
  if (player_.core().state() == RunState::kEnded && !player_.runningAhead()) return End();
  return player_.runningAhead() ? RunAhead(now_ms) : Play(now_ms, visible);
}

// The virtual clock as fast as it goes, drawing nothing, up to the frame
// asked for: held there, or played on from there.
PagePlayer::Next PagePlayer::RunAhead(double now_ms) {
  const bool there = player_.RunAhead([&] { return page::NowMs() - now_ms < kTurnMs; });
  if (!player_.holdProblem().empty()) return Refuse(player_.holdProblem());
  if (there && player_.held()) {
    ShowPicture();
    page::Held(player_.core().frames() - 1);
    return Next::kNever;
  }
  if (there) {
    ShowPicture();
    player_.StartRealTime(Microseconds(page::NowMs()));
    started_ = true;
    return Next::kAnimationFrame;
  }
  const RunState state = player_.core().state();
  if (state == RunState::kEnded) return End();
  return state == RunState::kReadingLine ? Next::kAnimationFrame : Next::kAtOnce;
}

// Every tick that has fallen due, then the newest picture.
PagePlayer::Next PagePlayer::Play(double now_ms, bool visible) {
  const uint64_t now = Microseconds(now_ms);
  if (!started_) {
    player_.StartRealTime(now);
    started_ = true;
  }
  if (!visible) {
    player_.Pause(now);
    return Next::kAnimationFrame;
  }
  player_.Resume(now);
  const Core& core = player_.core();
  if (core.state() == RunState::kReadingLine) {
    Step();
  } else {
    while (core.state() == RunState::kRunning && player_.TickDue(now)) Step();
    player_.ForgetLag(now);
  }
  if (core.state() == RunState::kEnded) return End();
  ShowPicture();
  return Next::kAnimationFrame;
}

Tick PagePlayer::Step() {
  std::string keys;
  for (int key = page::TakeKey(); key >= 0; key = page::TakeKey()) {
    keys += static_cast<char>(key);
  }
  return player_.Step({.keys = keys});
}

void PagePlayer::ShowPicture() {
  const std::optional<Picture> p = player_.TakeChangedPicture();
  if (!p) return;
  static_assert(sizeof(DacEntry) == 3, "the palette is handed over as 768 bytes");
  const uint64_t frames = player_.core().frames();
  page::Picture(frames > 0 ? frames - 1 : 0, p->pixels,
                reinterpret_cast<const uint8_t*>(p->palette));
}

PagePlayer::Next PagePlayer::End() {
  const Ending ending = player_.core().ending();
  const std::string_view message = EndMessage(ending);
  page::Ended(ExitCodeOf(ending), message.empty() ? "" : "nordax: " + std::string(message));
  return Next::kNever;
}

// A query that cannot be played as asked ends the page as a bad command line
// ends the program: exit 2, and why.
PagePlayer::Next PagePlayer::Refuse(const std::string& why) {
  page::Ended(2, "nordax: ?stop=" + std::to_string(*settings_.play.holdFrame) + ": " + why);
  return Next::kNever;
}

}  // namespace nordax
