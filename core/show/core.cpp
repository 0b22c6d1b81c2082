/*
 * Puts a small public face on one Show, which the Core owns: Step and SkipToEnding drive it, and
 * the getters read straight from its machine and adapter. SaveState and LoadState turn the show
 * into bytes and back. A load replaces the whole Show, so pointers from picture() and spans from
 * console() must be fetched again afterwards.
 */
#include "nordax/core.h"

#include <stdexcept>
#include <string>

#include "kernels/vector_target.h"
#include "machine/acts.h"
#include "numbers/extended.h"
#include "show/saved_state.h"
#include "show/show.h"

namespace nordax {

namespace {

// Runs inside the constructor's initialiser, so a rate out of range throws before a Show is made.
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
  // InActs is false on the abort path and at the script's last entry, so an ending already under
  // way is not started over.
  if (s.ended || !InActs(s)) return;
  // Only moves the script position; the closing steps play from the next Step on.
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
  // Adding 50 rounds to the nearest frame: at 144, 1877760 + 50 over 100 gives 18778, and 283 more
  // make 19061.
  return (kTimedShowCentiseconds * fps + 50) / 100 + kTickPacedPasses;
}

std::span<const ConsoleEvent> Core::console() const {
  return show_->machine.console;
}

std::vector<uint8_t> Core::SaveState() const {
  std::vector<uint8_t> state(SavedStateSize(*show_));
  SaveShow(*show_, state);
  return state;
}

size_t Core::SaveState(std::span<uint8_t> into) const {
  const size_t size = SavedStateSize(*show_);
  if (size > into.size()) return 0;
  // SaveShow stores the span's size as the state's length, and LoadShow refuses a mismatch, so a
  // larger buffer is cut to size first.
  SaveShow(*show_, into.first(size));
  return size;
}

std::string Core::LoadState(std::span<const uint8_t> state) {
  LoadedShow loaded = LoadShow(state);
  // A refused state leaves the present show as it was.
  if (!loaded.show) return loaded.problem;
  // Tests' logs go on with the show loaded.
  loaded.show->machine.heapLog = show_->machine.heapLog;
  loaded.show->machine.actLog = show_->machine.actLog;
  show_ = std::move(loaded.show);
  TellConsole();
  return {};
}

// Saved states hold no console events, so they are rebuilt here from the text kept; the next Step
// clears them.
void Core::TellConsole() {
  Machine& m = show_->machine;
  const Adapter& a = show_->adapter;
  m.console.clear();
  ConsoleEvent mode{ConsoleEvent::Kind::kModeSet, {}, a.dac[7]};
  mode.graphics = a.mode == kGraphicsMode;
  m.console.push_back(std::move(mode));
  if (a.mode == kGraphicsMode) return;
  for (const std::string& line : m.textLines) {
    m.console.push_back({ConsoleEvent::Kind::kLine, line, a.dac[7]});
  }
  for (const char c : m.typedLine) {
    m.console.push_back({ConsoleEvent::Kind::kEcho, std::string(1, c), a.dac[7]});
  }
}

// Worked out during start-up, so other files' static initialisers must not rely on it.
size_t MaxStateBytes() {
  return kLargestSavedState;
}

const char* ExtendedTypeName() {
  return ExtendedName();
}

const char* VectorTargetName() {
  return VectorTarget();
}

}  // namespace nordax
