#include "host/headless/headless_run.h"

#include <new>
#include <string>

#include "host/host_error.h"
#include "host/output/input_log.h"
#include "host/output/progress.h"
#include "host/platform/signals.h"
#include "host/platform/terminal.h"
#include "host/terminal/text_console.h"

namespace nordax {
namespace {

// The console's text must not land on the progress line.
void ShowConsole(const Core& core, HeadlessRun& run) {
  const auto events = core.console();
  if (events.empty()) return;
  if (run.progress && !core.graphics()) run.progress->Clear();
  run.console.Apply(events);
}

void ShowFrame(const Core& core, const Tick& tick, HeadlessRun& run) {
  const Picture picture = core.picture();
  try {
    for (auto& sink : run.sinks) sink->Frame(tick.number, tick.act, picture);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory("writing frame " + std::to_string(tick.number));
  }
  if (run.progress) run.progress->Frame(tick.number, tick.act, tick.timeUs);
}

void Finish(HeadlessRun& run) {
  if (run.progress) run.progress->Clear();
  for (auto& sink : run.sinks) sink->Finish();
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
}

}  // namespace

bool StepHeadless(Core& core, HeadlessRun& run) {
  if (core.state() == RunState::kEnded) return false;
  ThrowIfStopped();
  if (core.state() == RunState::kReadingLine) run.keyboard.WaitForKey();
  const std::string keys = run.keyboard.TakeKeys();
  const StepInput input{.keys = keys, .keysEnded = run.keyboard.ended()};
  if (run.inputs != nullptr) run.inputs->Note(input);
  const Tick tick = core.Step(input);
  ShowConsole(core, run);
  if (tick.frame) ShowFrame(core, tick, run);
  return core.state() != RunState::kEnded;
}

// A show that did not reach its end keeps nothing of what it made: the
// outputs are removed and what was there before stays.
int FinishHeadless(Core& core, HeadlessRun& run) {
  if (core.exitCode() == 0) Finish(run);
  return core.exitCode();
}

int PlayHeadless(Core& core, HeadlessRun& run) {
  while (StepHeadless(core, run)) {
  }
  return FinishHeadless(core, run);
}

}  // namespace nordax
