#include "nordax/core.h"

#include <stdexcept>
#include <string>

#include "kernels/vector_target.h"
#include "machine/acts.h"
#include "numbers/extended.h"
#include "show/show.h"

namespace nordax {

namespace {

const Settings& Checked(const Settings& settings) {
  if (settings.fps < kLowestFps || settings.fps > kHighestFps) {
    throw std::invalid_argument("the show plays at 1 to 1000 frame ticks a second, not " +
                                std::to_string(settings.fps));
  }
  return settings;
}

}  // namespace

Core::Core(const Settings& settings) : show_(std::make_unique<Show>(Checked(settings))) {}

Core::~Core() = default;

Tick Core::Step(const StepInput& input) {
  return StepShow(*show_, input);
}

void Core::SkipToEnding() {
  Show& s = *show_;
  if (s.ended || !InActs(s)) return;
  PlayEnding(s);
}

RunState Core::state() const {
  if (show_->ended) return RunState::kEnded;
  return show_->machine.readingLine ? RunState::kReadingLine : RunState::kRunning;
}

Ending Core::ending() const {
  return show_->ended ? show_->machine.ending : Ending::kNone;
}

int Core::exitCode() const {
  return ExitCodeOf(ending());
}

bool Core::graphics() const {
  return show_->adapter.mode == kGraphicsMode;
}

Picture Core::picture() const {
  const Adapter& a = show_->adapter;
  return {a.vga.data(), a.dac.data(), a.pixelsVersion, a.paletteVersion};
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

uint32_t Core::tickPeriodUs() const {
  return show_->machine.period;
}

uint64_t Core::nextTickUs() const {
  return (show_->machine.ticks + 1) * uint64_t{show_->machine.period};
}

int ExitCodeOf(Ending ending) {
  return ending == Ending::kOutOfMemory ? 203 : 0;
}

// The show's timed acts last 130.40 s, whatever the rate; 283 passes more
// wait a tick each. At 70 the count is exact, from the golden run.
uint64_t ShowFramesAbout(uint32_t fps) {
  constexpr uint64_t kFramesAtDefault = 9411;
  constexpr uint64_t kTimedShowCentiseconds = 13040;
  constexpr uint64_t kTickPacedPasses = 283;
  if (fps == kDefaultFps) return kFramesAtDefault;
  return (kTimedShowCentiseconds * fps + 50) / 100 + kTickPacedPasses;
}

std::span<const ConsoleEvent> Core::console() const {
  return show_->machine.console;
}

const char* ExtendedTypeName() {
  return ExtendedName();
}

const char* VectorTargetName() {
  return VectorTarget();
}

}  // namespace nordax
