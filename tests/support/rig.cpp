/*
 * Drives a Show step by step without a window and logs what it does, so that tests can look at
 * acts, console events and frame checksums afterwards. Step advances the show once and Record adds
 * the outcome to the logs; Finish repeats Step until the show ends.
 */
#include "support/rig.h"

#include <array>
#include <map>

#include "display/adapter.h"

#include "host/output/crc32.h"
#include "host/output/frame_sink.h"
#include "support/test_settings.h"

namespace nordax {

Settings Rig::TestSettings(int64_t heap_bytes) {
  return testing::TestSettings(heap_bytes);
}

// The show's machine keeps pointers to this rig's own logs, so the rig has to stay at one address
// while the show runs.
Rig::Rig(Settings settings) : show_(std::make_unique<Show>(settings)) {
  show_->machine.heapLog = &heap;
  show_->machine.actLog = &begun;
}

std::vector<int> Rig::acts() const {
  std::vector<int> out;
  for (const Machine::ActBegun& b : begun) out.push_back(b.act);
  return out;
}

void Rig::Play(std::vector<ActScript> script) {
  script_ = std::move(script);
  show_->testScript = script_;
  show_->position = {};
}

// Each work in a set-up of one step, kept as long as the tests run.
std::vector<ActScript> AfterWork(void (*work)(Stage&), std::span<const ActScript> acts) {
  // Keyed by function, so a second call with the same work reuses the first array. Map elements
  // stay in place as others are added.
  static std::map<void (*)(Stage&), std::array<Step, 1>> set_ups;
  const auto [at, made] = set_ups.try_emplace(work, std::array<Step, 1>{Work(work)});
  // The set-up goes in front as act 0: two acts make a script of three entries.
  std::vector<ActScript> script = {{0, at->second, {}, nullptr}};
  script.insert(script.end(), acts.begin(), acts.end());
  return script;
}

void SelectGraphicsMode(Stage& stage) {
  SetVideoMode(stage, kGraphicsMode);
}

bool Rig::Step(std::string_view keys, bool keys_ended) {
  tick_ = StepShow(*show_, {.keys = keys, .keysEnded = keys_ended});
  Record();
  return !show_->ended;
}

int Rig::Finish() {
  bool going = !show_->ended;
  while (going) {
    // A line read with no keys left is told that input has ended, so it needn't wait for more;
    // readLineWaited stays set once this has happened.
    const bool waiting = show_->machine.readingLine && show_->machine.keys.empty();
    readLineWaited |= waiting;
    going = Step({}, waiting);
  }
  return ExitCodeOf(show_->machine.ending);
}

void Rig::Record() {
  for (const ConsoleEvent& e : show_->machine.console) {
    switch (e.kind) {
      case ConsoleEvent::Kind::kModeSet:
        events.push_back(e.graphics ? "mode 19" : "mode 3");
        break;
      // A line's text goes to lines, while events gets only a marker that keeps its place in the
      // order.
      case ConsoleEvent::Kind::kLine:
        lines.push_back(e.text);
        events.push_back("line");
        break;
      case ConsoleEvent::Kind::kRecolour:
        break;
      case ConsoleEvent::Kind::kEcho:
        events.push_back("echo " + e.text);
        break;
      case ConsoleEvent::Kind::kBackspace:
        events.push_back("erase");
        break;
      case ConsoleEvent::Kind::kLineEnd:
        events.push_back("line end");
        break;
    }
  }
  if (tick_.frame && recordFrames) {
    const Adapter& a = show_->adapter;
    const Picture p{a.vga.data(), a.dac.data(), a.pixelsVersion, a.paletteVersion};
    frames.push_back({tick_.number, tick_.act, ScreenCrc(p), PaletteCrc(p)});
  }
}

}  // namespace nordax
