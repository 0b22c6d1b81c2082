/*
 * Forwards the public interface to the Show that Core owns: the constructor sets its task going,
 * Step drives it, and the getters read its current state.
 */
#include "nordax/core.h"

#include "kernels/vector_target.h"
#include "machine/acts.h"
#include "numbers/extended.h"
#include "show/show.h"

namespace nordax {

Core::Core(const Settings& settings) : show_(std::make_unique<Show>(settings)) {
  Play(*show_, PlayShow(*show_));
}

// Defined here, where Show is complete, as deleting it requires.
Core::~Core() = default;

Tick Core::Step(const StepInput& input) {
  return StepShow(*show_, input);
}

void Core::SkipToEnding() {
  Show& s = *show_;
  // Outside the acts the ending is already under way or over, and must not start twice.
  if (s.ended || !s.inActs) return;
  s.inActs = false;
  // A pending abort or key check belongs to the task being dropped; left set, the next Resume
  // would apply it to the ending.
  s.machine.abort.reset();
  s.machine.keyCheckPending = false;
  Play(s, PlayEnding(s));
}

RunState Core::state() const {
  if (show_->ended) return RunState::kEnded;
  return show_->machine.readingLine ? RunState::kReadingLine : RunState::kRunning;
}

int Core::exitCode() const {
  return show_->machine.endCode.value_or(0);
}

bool Core::graphics() const {
  return show_->adapter.mode == kGraphicsMode;
}

Picture Core::picture() const {
  const Adapter& a = show_->adapter;
  return {a.vga.data(), a.dac.data(), a.screenVersion, a.paletteVersion};
}

int Core::act() const {
  return show_->machine.act;
}

uint64_t Core::frames() const {
  return show_->machine.frames;
}

uint64_t Core::timeUs() const {
  return show_->machine.now;
}

std::span<const ConsoleEvent> Core::console() const {
  // StepShow clears this list first, so the span holds only until the next Step.
  return show_->machine.console;
}

const char* ExtendedTypeName() {
  return ExtendedName();
}

const char* VectorTargetName() {
  return VectorTarget();
}

}  // namespace nordax
