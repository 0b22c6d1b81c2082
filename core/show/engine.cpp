// How the show's script is played: each step in order, stopping at a wait
// when a tick is due (uncapped: at every wait) and going on from there at
// the next step; the abort path in place of the acts when the show asks to
// leave them; the end when a part has played out or an ending was set.
#include <utility>

#include "control/abort.h"
#include "control/acquire.h"
#include "control/waits.h"
#include "display/adapter.h"
#include "machine/acts.h"
#include "show/show.h"

namespace nordax {
namespace {

using Part = ScriptPosition::Part;
using Phase = ScriptPosition::Phase;

std::span<const ActScript> Script(const Show& show) {
  if (show.position.part == Part::kAbort) return AbortScript();
  return show.testScript.empty() ? ShowScript() : show.testScript;
}

Wait FlipOf(Stage& s, Flip flip) {
  switch (flip) {
    case Flip::kBack:
      return FlipBackScreen(s);
    case Flip::kBackTop:
      return FlipBackScreenTop(s);
    case Flip::kPanel:
      return FlipPanelScreen(s);
    case Flip::kPanelTop:
      break;
  }
  return FlipPanelScreenTop(s);
}

Wait AcquireOf(Stage& s, Buffer buffer) {
  switch (buffer) {
    case Buffer::kSparkTable:
      return AcquireSparkTable(s);
    case Buffer::kFadeSteps:
      return AcquireFadeSteps(s);
    case Buffer::kFadeLevels:
      return AcquireFadeLevels(s);
    case Buffer::kShiftScreen:
      return AcquireShiftScreen(s);
    case Buffer::kPanelScreen:
      break;
  }
  return AcquirePanelScreen(s);
}

// Does one step; false when the show stops there.
bool Perform(Stage& s, const Step& step) {
  switch (step.kind) {
    case StepKind::kWork:
      step.work(s);
      return true;
    case StepKind::kDelay:
      return DelayMs(s, step.value).ready;
    case StepKind::kFlip:
      return FlipOf(s, static_cast<Flip>(step.value)).ready;
    case StepKind::kKeyTest:
      return KeyTest(s).ready;
    case StepKind::kAcquire:
      return AcquireOf(s, static_cast<Buffer>(step.value)).ready;
    case StepKind::kReadLine:
      break;
  }
  return ReadLine(s);
}

void NextEntry(ScriptPosition& p) {
  ++p.entry;
  p.phase = Phase::kBegin;
  p.step = 0;
  p.passes = 0;
}

// Plays the steps from where the show is until one stops it; true when the
// part has played out.
bool RunSteps(Show& show) {
  Stage& s = show;
  ScriptPosition& p = s.position;
  const std::span<const ActScript> script = Script(show);
  for (;;) {
    if (p.entry >= script.size()) return true;
    const ActScript& entry = script[p.entry];
    if (p.phase == Phase::kBegin) {
      if (entry.act != 0) BeginAct(s, static_cast<Act>(entry.act));
      p.phase = Phase::kSetUp;
      p.step = 0;
    }
    const std::span<const Step> steps = p.phase == Phase::kSetUp ? entry.setUp : entry.pass;
    if (p.step < steps.size()) {
      const Step& step = steps[p.step];
      // The line read stays its step until the line has ended.
      if (step.kind == StepKind::kReadLine) {
        if (!Perform(s, step)) return false;
        ++p.step;
        continue;
      }
      ++p.step;
      if (!Perform(s, step)) return false;
      continue;
    }
    if (p.phase == Phase::kSetUp) {
      if (entry.pass.empty()) {
        NextEntry(p);
      } else {
        p.phase = Phase::kPass;
        p.step = 0;
        p.passes = 0;
      }
      continue;
    }
    ++p.passes;
    if (entry.ends(s)) {
      NextEntry(p);
    } else {
      p.step = 0;
    }
  }
}

void StartPart(Show& show, Part part, uint16_t entry = 0) {
  show.position = {.part = part, .entry = entry};
}

// Runs the show until it stops at a wait or ends, taking the abort path or
// the end wherever the show asked for them.
void Resume(Show& show) {
  Machine& m = show.machine;
  if (show.ended) return;
  if (m.keyCheckPending) FinishKeyTest(m);
  bool played_out = false;
  if (!m.Stopping()) played_out = RunSteps(show);
  // The show asked to leave its acts: what it was playing is given up.
  if (m.abort) {
    m.abortedBy = *m.abort;
    m.abort.reset();
    StartPart(show, Part::kAbort);
    played_out = RunSteps(show);
  }
  if (played_out || m.ending != Ending::kNone) show.ended = true;
}

}  // namespace

bool InActs(const Show& show) {
  return show.testScript.empty() && show.position.part == Part::kShow &&
         show.position.entry + 1u < ShowScript().size();
}

void PlayEnding(Show& show) {
  Machine& m = show.machine;
  m.abort.reset();
  m.keyCheckPending = false;
  StartPart(show, Part::kShow, static_cast<uint16_t>(ShowScript().size() - 1));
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
