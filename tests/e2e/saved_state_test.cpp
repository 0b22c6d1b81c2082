// The show as data: a state saved at any moment loads into a Core, which
// goes on frame for frame as the show would have; a state that is
// none is refused with a reason and changes nothing; a timeline brings a
// Core to any frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/output/crc32.h"
#include "nordax/core.h"
#include "nordax/little_endian.h"
#include "show/saved_state.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

// What a run shows from here to its end: every frame's line, the console's
// text and its ending.
struct Rest {
  std::vector<std::string> frames;
  std::vector<std::string> text;
  Ending ending = Ending::kNone;
  friend bool operator==(const Rest&, const Rest&) = default;
};

Rest PlayOn(Core& core, std::string keys = {}) {
  Rest rest;
  while (core.state() != RunState::kEnded) {
    const Tick tick = core.Step({.keys = keys, .keysEnded = keys.empty()});
    keys.clear();
    for (const ConsoleEvent& e : core.console()) {
      if (e.kind == ConsoleEvent::Kind::kLine) rest.text.push_back(e.text);
      if (e.kind == ConsoleEvent::Kind::kEcho) rest.text.push_back("echo " + e.text);
    }
    if (tick.frame) rest.frames.push_back(ChecksumLine(tick, core.picture()));
  }
  rest.ending = core.ending();
  return rest;
}

// Steps until `at` says the moment has come.
template <typename At>
void StepTo(Core& core, At at, std::string_view keys = {}) {
  Tick tick;
  while (!at(core, tick) && core.state() != RunState::kEnded) tick = core.Step({.keys = keys});
}

// What one step showed: its frame's line, and what the console did.
std::vector<std::string> Showed(Core& core, const Tick& tick) {
  std::vector<std::string> showed;
  for (const ConsoleEvent& e : core.console()) {
    showed.push_back(std::to_string(static_cast<int>(e.kind)) + " " + e.text);
  }
  if (tick.frame) showed.push_back("frame " + ChecksumLine(tick, core.picture()));
  return showed;
}

// What a run is given at a step.
struct Given {
  std::string keys;
  bool keysEnded = false;
  bool close = false;
};

// Rewinding as a front end does: a state saved every few steps, the show
// played on a few steps, the state loaded back, and the same steps played
// again show what a show never rewound shows (its frames, their pictures'
// versions, the console, and what the console is told after the load); so
// played, the show goes on to its end, without keys to the golden file's
// frames. Every so often the state goes to a fresh Core made with other
// settings, which goes on the same. Runs with keys are rewound through
// keys and a closed window waiting in the caption's half second, a key
// test that stopped for a tick, the abort, the typing of the line, and an
// abort for want of memory.
TEST(SavedStateTest, RewoundEveryFewStepsTheShowGoesOnAsIfNeverLeft) {
  const struct {
    const char* what;
    std::map<int, Given> given;  // at these steps, each just after a state was saved
    Ending ending;
    Settings settings = {};
  } runs[] = {
      {"without keys", {}, Ending::kNormal},
      {"aborted in the fire, a line typed and erased",
       {{3503, {"q"}}, {3509, {"ab\b"}}, {3517, {"\b\bz\r"}}},
       Ending::kAborted},
      {"a key and the keys' end waiting in the caption",
       {{5, {"q"}}, {6, {"", true}}},
       Ending::kAborted},
      {"the window closed in the caption", {{5, {"", false, true}}}, Ending::kClosed},
      // Passes that are a key test alone: it stops for a tick and tests on.
      {"a key in the white-out", {{3110, {"q"}}, {3120, {"\r"}}}, Ending::kAborted},
      {"a key in the panel's hold", {{7310, {"q"}}, {7320, {"\r"}}}, Ending::kAborted},
      {"too little memory for the fire's sparks",
       {{3170, {"z\r"}}},
       Ending::kOutOfMemory,
       {.heapBytes = 20000}},
  };
  const std::vector<std::string> golden = GoldenChecksums();
  for (const auto& run : runs) {
    auto play = [&](Core& c, int from, int steps) {
      std::vector<std::string> showed;
      for (int i = from; i < from + steps && c.state() != RunState::kEnded; ++i) {
        const auto at = run.given.find(i);
        const Given given = at == run.given.end() ? Given{} : at->second;
        const Tick tick =
            c.Step({.keys = given.keys, .keysEnded = given.keysEnded, .close = given.close});
        for (std::string& line : Showed(c, tick)) showed.push_back(std::move(line));
        const Picture p = c.picture();
        showed.push_back(std::to_string(p.pixelsVersion) + " " + std::to_string(p.paletteVersion));
      }
      return showed;
    };
    Core never(run.settings);
    Core core(run.settings);
    std::vector<std::string> frames;
    int step = 0;
    int stride = 1;  // 1 to 7 steps, so that states are saved at every kind of step
    for (int rewinds = 1; never.state() != RunState::kEnded; ++rewinds) {
      const std::vector<uint8_t> state = core.SaveState();
      ASSERT_LE(state.size(), MaxStateBytes()) << run.what << ", step " << step;
      play(core, step, stride);
      ASSERT_EQ(core.LoadState(state), "") << run.what << ", step " << step;
      never.TellConsole();
      const Tick none;
      ASSERT_EQ(Showed(core, none), Showed(never, none)) << run.what << ", told at step " << step;
      const std::vector<std::string> again = play(core, step, stride);
      const std::vector<std::string> truth = play(never, step, stride);
      ASSERT_EQ(again, truth) << run.what << ", rewound to step " << step;
      if (rewinds % 100 == 0) {
        Core fresh({.fps = 33});  // the settings come with the state
        ASSERT_EQ(fresh.LoadState(state), "");
        EXPECT_EQ(play(fresh, step, stride), truth)
            << run.what << ", loaded afresh at step " << step;
      }
      for (const std::string& line : again) {
        if (line.starts_with("frame ")) frames.push_back(line.substr(6));
      }
      step += stride;
      stride = stride % 7 + 1;
      const auto next = run.given.upper_bound(step);
      if (next != run.given.end() && step + stride > next->first) stride = next->first - step;
    }
    Core ended;
    ASSERT_EQ(ended.LoadState(core.SaveState()), "");
    for (const Core* c : {&core, &ended}) {
      EXPECT_EQ(c->state(), RunState::kEnded) << run.what;
      EXPECT_EQ(c->ending(), run.ending) << run.what;
    }
    if (run.given.empty()) {
      EXPECT_EQ(frames, golden);
    }
  }
}

// After an abort: the line being read (the key that aborted and what was
// typed since), and the held end.
TEST(SavedStateTest, TheLineBeingReadAndTheHeldEndLoad) {
  Core core;
  StepTo(core, [](const Core&, const Tick& t) { return t.frame && t.number == 4000; });
  core.Step({.keys = "q"});
  core.Step({.keys = "ab\b"});
  ASSERT_EQ(core.state(), RunState::kReadingLine);
  Core loaded;
  ASSERT_EQ(loaded.LoadState(core.SaveState()), "");
  // The console as it is: text mode, the message, the line typed so far.
  std::vector<std::string> told;
  for (const ConsoleEvent& e : loaded.console()) {
    told.push_back(e.kind == ConsoleEvent::Kind::kModeSet ? (e.graphics ? "graphics" : "text")
                                                          : e.text);
  }
  EXPECT_EQ(told,
            (std::vector<std::string>{"text", "Inge minne/programmet avbr\x94ts.", "q", "a"}));
  EXPECT_EQ(loaded.state(), RunState::kReadingLine);
  EXPECT_EQ(PlayOn(loaded, "z\r"), PlayOn(core, "z\r"));

  Core ended;
  PlayOn(ended);
  Core held;
  ASSERT_EQ(held.LoadState(ended.SaveState()), "");
  EXPECT_EQ(held.state(), RunState::kEnded);
  EXPECT_EQ(held.ending(), Ending::kNormal);
  EXPECT_EQ(held.console().size(), 16u) << "the mode set and the fifteen lines of the closing text";
}

// Bytes that are no state are refused, and the Core stays the show it was.
TEST(SavedStateTest, WhatIsNoStateIsRefusedAndChangesNothing) {
  Core source;
  StepTo(source, [](const Core&, const Tick& t) { return t.frame && t.number == 3000; });
  const std::vector<uint8_t> state = source.SaveState();
  std::vector<uint8_t> other_version = state;
  other_version[8] ^= 1;
  std::vector<uint8_t> foreign = state;
  foreign[0] = 'X';
  std::vector<uint8_t> longer = state;
  longer.push_back(0);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "it is empty"},
      {"a header alone", std::vector<uint8_t>(state.begin(), state.begin() + 16), "cut short"},
      {"one byte short", std::vector<uint8_t>(state.begin(), state.end() - 1), "cut short"},
      {"one byte more", longer, "longer than it says"},
      {"another program's", foreign, "not one this program saved"},
      {"another version", other_version, "version"},
  };
  Core target;
  StepTo(target, [](const Core&, const Tick& t) { return t.frame && t.number == 100; });
  const std::vector<uint8_t> before = target.SaveState();
  for (const auto& c : cases) {
    const std::string why = target.LoadState(c.bytes);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(target.SaveState(), before) << c.what;
  }
}

// A key given in a step that ends before the show's next key test waits in
// the state: the loaded show aborts at that test as the uninterrupted one.
TEST(SavedStateTest, AKeyWaitingInAStateAbortsTheLoadedShow) {
  int aborted = 0;
  for (int steps = 0; steps < 140; steps += 7) {
    Core core;
    for (int i = 0; i < steps; ++i) core.Step();
    core.Step({.keys = "q"});
    Core loaded;
    ASSERT_EQ(loaded.LoadState(core.SaveState()), "") << steps;
    const Rest uninterrupted = PlayOn(core);
    EXPECT_EQ(PlayOn(loaded), uninterrupted) << "a key given after " << steps << " steps";
    aborted += uninterrupted.frames.empty() ? 1 : 0;
  }
  EXPECT_GT(aborted, 0) << "no run was aborted during the caption";
}

// A state made whole again (its hash right) whose values no show holds: the
// reader's own checks refuse it, and say why.
TEST(SavedStateTest, AResealedStateWithValuesNoShowHoldsIsRefused) {
  Core source;
  StepTo(source, [](const Core&, const Tick& t) { return t.frame && t.number == 3000; });
  const std::vector<uint8_t> state = source.SaveState();
  const LoadedShow loaded = LoadShow(state);
  ASSERT_NE(loaded.show, nullptr) << loaded.problem;
  std::map<std::string, StateField> fields;
  for (const StateField& f : StateLayout(*loaded.show)) fields.emplace(f.name, f);
  auto read = [&](const std::string& name) {
    return LoadLittleEndian(state.data() + fields.at(name).offset,
                            static_cast<int>(std::min<size_t>(fields.at(name).bytes, 8)));
  };
  const uint64_t now = read("machine.now");
  const uint64_t ticks = read("machine.ticks");
  ASSERT_EQ(ticks, now / 14286) << "the time's and the ticks' fields";
  using Values = std::vector<std::pair<std::string, uint64_t>>;
  const struct {
    const char* what;
    Values values;
    const char* reason;
  } cases[] = {
      {"the time near the end of the numbers",
       {{"machine.now", 18446744073709538418ull}, {"machine.ticks", 1291246260234463ull}},
       "time and its frame ticks"},
      {"the ticks far ahead of the time",
       {{"machine.ticks", ticks + 2000}},
       "time and its frame ticks"},
      {"the ticks one ahead of the time",
       {{"machine.ticks", ticks + 1}},
       "time and its frame ticks"},
      {"the time far ahead of the ticks",
       {{"machine.now", now + 60'000'000}},
       "time and its frame ticks"},
      {"the ticks past the end of the numbers",
       {{"machine.ticks", 389956370590808104ull}},
       "time and its frame ticks"},
      {"no tick rate", {{"settings.fps", 0}}, "tick rate"},
      {"an act past the last", {{"machine.act", kActCount + 1}}, "(machine.act)"},
      {"a flag neither set nor clear", {{"ring.growing", 2}}, "(ring.growing)"},
      {"no abort cause", {{"machine.abort", 4}}, "(machine.abort)"},
      {"a video mode the show never sets", {{"adapter.mode", 0x12}}, "(adapter.mode)"},
      {"more keys than a state keeps", {{"machine.keys", 1u << 20}}, "(machine.keys)"},
      {"more of the heap held than its buffers", {{"machine.heapUsed", 1}}, "(machine.heapUsed)"},
      {"a step the script has not", {{"position.step", 999}}, "at no step of the show"},
      {"another build's show", {{"header", 0}}, "whose show is not this one's"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = state;
    for (const auto& [name, value] : c.values) {
      const StateField& f = fields.at(name);
      // A number's bytes, or (the header) its fingerprint's, the last eight.
      const size_t width = std::min<size_t>(f.bytes, 8);
      StoreLittleEndian(bytes.data() + f.offset + f.bytes - width, value, static_cast<int>(width));
    }
    SealState(bytes);
    Core core;
    const std::string why = core.LoadState(bytes);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

// A flipped byte anywhere is refused: the hash covers every byte before it,
// and a flip in the hash itself no longer matches them.
TEST(SavedStateTest, AFlippedByteNeverCrashes) {
  Core source;
  StepTo(source, [](const Core&, const Tick& t) { return t.frame && t.number == 7400; });
  const std::vector<uint8_t> state = source.SaveState();
  std::mt19937 random(30);
  for (int n = 0; n < 300; ++n) {
    std::vector<uint8_t> damaged = state;
    damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    Core core;
    EXPECT_NE(core.LoadState(damaged), "") << "a damaged state passes for whole";
  }
}

// A timeline brings a Core to any frame: the golden file's frame, whatever
// the frame before it was.
TEST(SavedStateTest, ATimelineSeeksToAnyFrame) {
  const std::vector<std::string> golden = GoldenChecksums();
  Timeline timeline{Settings{}};
  Core core;
  for (const uint64_t frame : {9410ull, 0ull, 127ull, 128ull, 4700ull, 4699ull, 9000ull, 6666ull}) {
    ASSERT_TRUE(timeline.Seek(core, frame)) << frame;
    const Tick tick{.frame = true, .number = frame, .act = core.act()};
    EXPECT_EQ(ChecksumLine(tick, core.picture()), golden[frame]) << frame;
    EXPECT_EQ(core.frames(), frame + 1);
    EXPECT_EQ(core.console().size(), 1u) << "the mode set: graphics";
  }
  EXPECT_FALSE(timeline.Seek(core, golden.size()));
  EXPECT_TRUE(timeline.learnt());
  EXPECT_EQ(timeline.framesKnown(), golden.size());
  EXPECT_EQ(timeline.FirstFrameOf(1), 0u);
  // Every act begins once, and acts 3 to 5 six times, as the golden file has them.
  std::vector<Timeline::ActStart> starts;
  for (size_t frame = 0; frame < golden.size(); ++frame) {
    const int act = std::stoi(golden[frame].substr(golden[frame].find(' ') + 1));
    if (starts.empty() || starts.back().act != act) starts.push_back({frame, act});
  }
  ASSERT_EQ(timeline.actStarts().size(), starts.size());
  EXPECT_EQ(starts.size(), 22u + 5 * 3);
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(timeline.actStarts()[i].frame, starts[i].frame);
    EXPECT_EQ(timeline.actStarts()[i].act, starts[i].act);
  }
  // The next step after a seek is the next frame.
  ASSERT_TRUE(timeline.Seek(core, 5000));
  const Tick next = core.Step();
  EXPECT_EQ(ChecksumLine(next, core.picture()), golden[5001]);
}

}  // namespace
}  // namespace nordax::testing
