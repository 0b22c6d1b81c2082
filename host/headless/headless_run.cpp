#include "host/headless/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "host/host_error.h"
#include "host/output/input_log.h"
#include "host/output/progress.h"
#include "host/platform/signals.h"
#include "host/platform/terminal.h"

namespace nordax {
namespace {

void ShowFrame(const Core& core, const Tick& tick, HeadlessRun& run) {
  const Picture picture = core.picture();
  try {
    for (auto& sink : run.sinks) sink->Frame(tick.number, tick.act, picture);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory("writing frame " + std::to_string(tick.number));
  }
  if (run.progress) run.progress->Frame(tick.number, tick.act, tick.timeUs);
}

// A tick in text mode: the caption counts as act 1's, the text after the
// acts as the act it followed.
void ShowText(const Core& core, HeadlessRun& run) {
  const int act = std::max(1, core.act());
  try {
    for (auto& sink : run.sinks) sink->TextFrame(act, run.text);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory("writing the text mode's screen");
  }
}

void Finish(HeadlessRun& run) {
  // The show's text is written; what comes after it says what it does.
  if (run.progress) run.progress->Say("completing the outputs...");
  for (auto& sink : run.sinks) sink->Finish();
  if (run.progress) run.progress->Clear();
  // All or none: a stop signal before this point leaves no output in place,
  // and an output that cannot be put in place takes the others back.
  ThrowIfStopped();
  size_t committed = 0;
  try {
    for (; committed < run.sinks.size(); ++committed) run.sinks[committed]->Commit();
  } catch (...) {
    while (committed > 0) run.sinks[--committed]->Revert();
    throw;
  }
  for (auto& sink : run.sinks) sink->Settle();
  // On a terminal, what the run made, in a line of its own.
  if (!run.progress || !run.progress->enabled()) return;
  for (const auto& sink : run.sinks) {
    if (const std::string wrote = sink->Wrote(); !wrote.empty()) {
      std::fprintf(stderr, "nordax: wrote %s\n", wrote.c_str());
    }
  }
}

}  // namespace

bool StepHeadless(Player& player, HeadlessRun& run) {
  const Core& core = player.core();
  if (core.state() == RunState::kEnded) return false;
  ThrowIfStopped();
  if (core.state() == RunState::kReadingLine) run.keyboard.WaitForKey();
  const std::string keys = run.keyboard.TakeKeys();
  const StepInput input{.keys = keys, .keysEnded = run.keyboard.ended()};
  if (run.inputs != nullptr) run.inputs->Note(input);
  const Tick tick = player.Step(input);
  if (tick.frame) {
    ShowFrame(core, tick, run);
  } else if (tick.reached) {
    ShowText(core, run);
  }
  return core.state() != RunState::kEnded;
}

// A show that did not reach its end keeps nothing of what it made: the
// outputs are removed and what was there before stays.
Ending FinishHeadless(Player& player, HeadlessRun& run) {
  const Ending ending = player.core().ending();
  if (ending != Ending::kOutOfMemory) Finish(run);
  return ending;
}

Ending PlayHeadless(Player& player, HeadlessRun& run) {
  while (StepHeadless(player, run)) {
  }
  return FinishHeadless(player, run);
}

}  // namespace nordax
