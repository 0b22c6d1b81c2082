#include "host/web/page_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/platform/environment.h"
#include "host/text/console_font.h"
#include "host/text/cp437.h"
#include "host/text/message.h"
#include "host/web/page.h"

namespace nordax {
namespace {

// Running ahead, the page still gets a turn this often to take keys and draw.
constexpr double kTurnMs = 25;
// What of each turn the show's timeline may take to be learnt.
constexpr double kLearnMs = 4;

uint64_t Microseconds(double ms) {
  // Converting a negative double to an unsigned integer is undefined, so such times become 0.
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
    : settings_(s),
      player_(std::make_unique<Player>(ClockOf(s))),
      console_(std::make_unique<PageConsole>()),
      timeline_(player_->settings().show) {  // the show played, its clock read once
  ShowPlayer();
}

PagePlayer::~PagePlayer() = default;

PagePlayer::Next PagePlayer::Turn(double now_ms, bool visible) {
  if (ended_) return Next::kNever;
  if (player_->core().state() == RunState::kEnded && !player_->runningAhead()) return End();
  if (player_->runningAhead()) return RunAhead(now_ms);
  LearnFor(kLearnMs);
  if (held_) return Next::kAnimationFrame;
  return PlayDue(now_ms, visible);
}

// The virtual clock as fast as it goes, drawing nothing, up to the frame
// asked for: held there, or played on from there.
PagePlayer::Next PagePlayer::RunAhead(double now_ms) {
  const bool there = player_->RunAhead([&] { return page::NowMs() - now_ms < kTurnMs; });
  if (!player_->holdProblem().empty()) return Refuse(player_->holdProblem());
  if (there && player_->held()) {
    ShowPicture();
    ShowHeld();
    return Next::kAnimationFrame;
  }
  if (there) {
    ShowPicture();
    player_->StartRealTime(Microseconds(page::NowMs()));
    started_ = true;
    return Next::kAnimationFrame;
  }
  const RunState state = player_->core().state();
  if (state == RunState::kEnded) return End();
  return state == RunState::kReadingLine ? Next::kAnimationFrame : Next::kAtOnce;
}

// Every tick that has fallen due, then the newest picture.
PagePlayer::Next PagePlayer::PlayDue(double now_ms, bool visible) {
  const uint64_t now = Microseconds(now_ms);
  if (!started_) {
    player_->StartRealTime(now);
    started_ = true;
  }
  if (!visible) {
    player_->Pause(now);
    return Next::kAnimationFrame;
  }
  player_->Resume(now);
  const Core& core = player_->core();
  if (core.state() == RunState::kReadingLine) {
    Step();
  } else {
    while (core.state() == RunState::kRunning && player_->TickDue(now)) Step();
    player_->ForgetLag(now);
  }
  if (core.state() == RunState::kEnded) return End();
  ShowPicture();
  return Next::kAnimationFrame;
}

// The timeline is learnt a little in each turn; the page hears of it once
// the whole show is known.
void PagePlayer::LearnFor(double ms) {
  if (timeline_.learnt()) return;
  const double until = page::NowMs() + ms;
  timeline_.Learn([&] { return page::NowMs() < until; });
  if (timeline_.learnt()) TellTimeline();
}

// The frames of the acts to be seen, and where each act begins among them.
void PagePlayer::TellTimeline() {
  const ActRange seen = settings_.play.seen.value_or(ActRange{});
  std::vector<page::ActMark> marks;
  uint64_t end = timeline_.framesKnown();
  for (const Timeline::ActStart& start : timeline_.actStarts()) {
    if (seen.Holds(start.act)) {
      marks.push_back({start.frame, start.act});
    } else if (!marks.empty()) {
      end = start.frame;
      break;
    }
  }
  if (marks.empty()) return;
  seekable_ = {marks.front().frame, end - 1};
  page::TimelineKnown(seekable_->first, seekable_->last, marks);
}

void PagePlayer::Hold() {
  if (ended_ || player_->runningAhead() || held_) return;
  held_ = true;
  ShowHeld();
}

void PagePlayer::Play(double now_ms) {
  if (ended_ || !held_) return;
  held_ = false;
  player_->StartRealTime(Microseconds(now_ms));
  started_ = true;
  page::Playing();
}

void PagePlayer::Seek(uint64_t frame) {
  if (ended_ || player_->runningAhead() || !seekable_) return;
  frame = std::clamp(frame, seekable_->first, seekable_->last);
  if (!player_->Seek(timeline_, frame)) return;
  held_ = true;
  ShowPicture();
  ShowHeld();
}

void PagePlayer::NextFrame() {
  if (ended_ || !held_) return;
  const Core& core = player_->core();
  const uint64_t frames = core.frames();
  while (core.state() == RunState::kRunning && core.frames() == frames) Step();
  if (core.state() == RunState::kEnded) {
    End();
    return;
  }
  ShowPicture();
  ShowHeld();
}

void PagePlayer::PreviousFrame() {
  const uint64_t frames = player_->core().frames();
  if (held_ && frames >= 2) Seek(frames - 2);
}

void PagePlayer::PlayAgain() {
  if (!ended_) return;
  // From the very start, the caption too; held nowhere.
  PageSettings again = settings_;
  again.play.holdFrame.reset();
  player_ = std::make_unique<Player>(ClockOf(again));
  ShowPlayer();
  toldReading_ = false;
  started_ = false;
  held_ = false;
  ended_ = false;
  page::Playing();
}

// The page's text screen and its console follow the player from its start.
void PagePlayer::ShowPlayer() {
  player_->AddConsole(*console_);
  player_->AddConsole(text_);
  TextColour(player_->core().picture().palette[7]);
}

Tick PagePlayer::Step() {
  std::string keys;
  for (int key = page::TakeKey(); key >= 0; key = page::TakeKey()) {
    keys += static_cast<char>(key);
  }
  return player_->Step({.keys = keys});
}

// The newest picture, when it changed, and where the show is; in text mode
// the text screen.
void PagePlayer::ShowPicture() {
  const Core& core = player_->core();
  const Player::MonitorChange change = player_->TakeMonitorChange();
  if (change.text) ShowTextScreen();
  if (core.state() == RunState::kReadingLine && !toldReading_) {
    toldReading_ = true;
    page::ReadingLine();
  }
  const uint64_t frames = core.frames();
  page::Position(frames > 0 ? static_cast<double>(frames - 1) : -1, core.act(), core.timeUs());
  const std::optional<Picture>& p = change.picture;
  if (!p) return;
  static_assert(sizeof(DacEntry) == 3, "the palette is handed over as 768 bytes");
  page::Picture(frames > 0 ? frames - 1 : 0, p->pixels,
                reinterpret_cast<const uint8_t*>(p->palette));
}

void PagePlayer::ShowTextScreen() {
  text_.Render(ConsoleFont(), textPixels_);
  page::TextScreenPixels(textPixels_.data());
}

void PagePlayer::ShowHeld() {
  held_ = true;
  const uint64_t frames = player_->core().frames();
  page::Held(frames > 0 ? static_cast<double>(frames - 1) : -1);
}

PagePlayer::Next PagePlayer::End() {
  ended_ = true;
  if (player_->TakeMonitorChange().text) ShowTextScreen();
  const Ending ending = player_->core().ending();
  const std::string_view message = EndMessage(ending);
  page::Ended(ExitCodeOf(ending), message.empty() ? "" : "nordax: " + std::string(message));
  return Next::kNever;
}

// A query that cannot be played as asked ends the page as a bad command line
// ends the program: exit 2, and why.
PagePlayer::Next PagePlayer::Refuse(const std::string& why) {
  ended_ = true;
  page::Ended(2, "nordax: ?stop=" + std::to_string(*settings_.play.holdFrame) + ": " + why);
  return Next::kNever;
}

}  // namespace nordax
