#include <array>
#include <string_view>
#include <utility>

#include "control/abort.h"
#include "control/waits.h"
#include "credits/credits_panel.h"
#include "credits/warp.h"
#include "display/adapter.h"
#include "display/console.h"
#include "machine/work_buffers.h"
#include "show/show.h"

namespace nordax {
namespace {

constexpr std::string_view kCaption = "This is u:nordax?";

// Code page 437: \xEF is the intersection sign.
constexpr std::array<std::string_view, 15> kClosingText = {
    "----------u:nordax-/-\xEF"
    "drombak`--------------",
    "And now, the ending words!",
    "This demo was mainly made at Solvik `98....",
    "There was supposed to be music as well, but",
    "we were so tired...",
    "And, as you know......",
    "Code by Tandrel/u:nordax, and music...(?!) by",
    "Mossgrin/u:nordax. AND many thanx to Kobolt Fjun",
    "which was the person to give me the putpixel-",
    "procedure for about 10 months ago...",
    "and of course Tyrne at Orvalla skolan!",
    "Also greetings to Jalmer, who made the font.",
    "I guess thats all.....",
    "No, wait! The code is 99% tovask... ok... c ya.",
    "--------------------------------------------",
};

// Register 7 colours the console's text: dim it from its default grey 42.
Task CaptionFade(Show& show) {
  for (int n = 42; n >= 0; --n) {
    co_await DelayMs(show, 30);
    const auto level = static_cast<uint8_t>(n);
    SetDacEntry(show, 7, level, level, level);
    co_await KeyTest(show);
  }
}

}  // namespace

Task PlayShow(Show& show) {
  // Start-up: the generator is at 0 and no buffer is held (Show's own state).
  WriteLine(show, kCaption);
  co_await DelayMs(show, 500);
  co_await CaptionFade(show);
  SetVideoMode(show, kGraphicsMode);

  co_await PlayOpening(show, show.opening);
  co_await PlayFireActs(show, show.fire);
  co_await PlayDotRing(show, show.ring);
  co_await CreditsPanelAct(show);
  co_await PanelWarpAct(show, show.warpPhase);
  co_await RippleAct(show, show.warpPhase);
  show.inActs = false;
  co_await PlayEnding(show);
}

Task PlayEnding(Show& show) {
  ReleaseAllBuffers(show);
  SetVideoMode(show, kTextMode);
  for (std::string_view line : kClosingText) WriteLine(show, line);
  co_await DelayMs(show, 500);
  show.machine.ending = Ending::kNormal;
}

void Play(Show& show, Task part) {
  show.playing = std::move(part);
  show.playing.Start(show.machine.next);
  show.machine.resumePoint = std::exchange(show.machine.next, {});
}

void Resume(Show& show) {
  Machine& m = show.machine;
  if (show.ended) return;
  if (m.keyCheckPending) FinishKeyTest(m);
  if (!m.Stopping()) {
    m.next = std::exchange(m.resumePoint, {});
    RunTasks(m.next);
  }
  // The show asked to leave its acts: what it was playing is given up whole.
  if (m.abort) {
    const AbortCause cause = *m.abort;
    m.abort.reset();
    show.inActs = false;
    show.playing = AbortPath(show, cause);
    show.playing.Start(m.next);
    RunTasks(m.next);
  }
  if (show.playing.done() || m.ending != Ending::kNone) {
    show.playing.RethrowFailure();
    show.ended = true;
    show.playing.Reset();
  }
}

Tick StepShow(Show& s, const StepInput& input) {
  Machine& m = s.machine;
  m.console.clear();
  m.keys.insert(m.keys.end(), input.keys.begin(), input.keys.end());
  m.keysEnded |= input.keysEnded;
  m.closing |= input.close;
  if (s.ended) return {};
  // A closed window: nothing waits any more, and the show ends at its next
  // key test, in this step.
  if (m.closing) {
    while (!s.ended) Resume(s);
    return {};
  }
  if (m.uncapped) {
    m.MoveTo(input.elapsedUs);
    Resume(s);
    return {};
  }
  // A line being read takes this step's keys first; the show goes on from
  // there once it has ended.
  if (m.readingLine) Resume(s);
  while (!s.ended && !m.readingLine && !m.TickDue()) Resume(s);
  if (!m.TickDue()) return {};
  ++m.ticks;
  Tick tick{.reached = true, .timeUs = m.ticks * uint64_t{m.period}};
  if (s.adapter.mode != kGraphicsMode) return tick;
  tick.frame = true;
  tick.number = m.frames++;
  tick.act = m.act;
  return tick;
}

}  // namespace nordax
