// The show as data: a state saved at any moment loads into a fresh Core,
// which goes on frame for frame as the show would have; a state that is
// none is refused with a reason and changes nothing; a timeline brings a
// Core to any frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host/output/crc32.h"
#include "nordax/core.h"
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

// At each moment: saved, loaded into a fresh Core, and played on; the rest
// is what the uninterrupted run shows, and for a run without keys the
// golden file's frames.
TEST(SavedStateTest, AShowLoadedGoesOnAsItWouldHave) {
  const std::vector<std::string> golden = GoldenChecksums();
  auto frame = [](uint64_t n) {
    return [n](const Core&, const Tick& t) { return t.frame && t.number == n; };
  };
  const struct {
    const char* moment;
    std::function<bool(const Core&, const Tick&)> at;
  } moments[] = {
      {"the caption", [](const Core& c, const Tick&) { return c.timeUs() > 300'000; }},
      {"the caption's fade", [](const Core& c, const Tick&) { return c.timeUs() > 1'000'000; }},
      {"the opening", frame(520)},
      {"the fire", frame(3400)},
      {"the fountain", frame(4300)},
      {"the dot ring", frame(6300)},
      {"the credits", frame(7300)},
      {"the ripple", frame(9000)},
      {"the closing text",
       [](const Core& c, const Tick&) { return !c.graphics() && c.frames() > 0; }},
  };
  for (const auto& m : moments) {
    Core core;
    StepTo(core, m.at);
    const std::vector<uint8_t> state = core.SaveState();
    EXPECT_LE(state.size(), MaxStateBytes()) << m.moment;
    Core loaded({.fps = 33});  // settings come with the state
    ASSERT_EQ(loaded.LoadState(state), "") << m.moment;
    EXPECT_EQ(loaded.frames(), core.frames()) << m.moment;
    const Rest after_load = PlayOn(loaded);
    const Rest uninterrupted = PlayOn(core);
    EXPECT_EQ(after_load, uninterrupted) << m.moment;
    const size_t first = golden.size() - uninterrupted.frames.size();
    EXPECT_TRUE(std::equal(uninterrupted.frames.begin(), uninterrupted.frames.end(),
                           golden.begin() + static_cast<std::ptrdiff_t>(first)))
        << m.moment;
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

// A state with its hash made right again whose values no show holds: the
// reader's own checks refuse it. Offsets are the body's, after the header.
TEST(SavedStateTest, AResealedStateWithValuesNoShowHoldsIsRefused) {
  Core source;
  StepTo(source, [](const Core&, const Tick& t) { return t.frame && t.number == 3000; });
  const std::vector<uint8_t> state = source.SaveState();
  constexpr size_t kNow = 16 + 4 + 8 + 1 + 8;
  constexpr size_t kTicks = kNow + 8;
  auto number = [&](size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{state[at + static_cast<size_t>(i)]} << (8 * i);
    return v;
  };
  const uint64_t now = number(kNow);
  const uint64_t ticks = number(kTicks);
  ASSERT_EQ(ticks, now / 14286) << "the offsets are the time's and the ticks'";
  const struct {
    const char* what;
    uint64_t now, ticks;
  } cases[] = {
      {"the time near the end of the numbers", 18446744073709538418ull, 1291246260234463ull},
      {"the ticks far ahead of the time", now, ticks + 2000},
      {"the ticks one ahead of the time", now, ticks + 1},
      {"the time far ahead of the ticks", now + 60'000'000, ticks},
      {"the ticks past the end of the numbers", now, 389956370590808104ull},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = state;
    for (int i = 0; i < 8; ++i) {
      bytes[kNow + static_cast<size_t>(i)] = static_cast<uint8_t>(c.now >> (8 * i));
      bytes[kTicks + static_cast<size_t>(i)] = static_cast<uint8_t>(c.ticks >> (8 * i));
    }
    const uint64_t hash = SavedStateHash(std::span(bytes).first(bytes.size() - 8));
    for (int i = 0; i < 8; ++i) {
      bytes[bytes.size() - 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(hash >> (8 * i));
    }
    Core core;
    const std::string why = core.LoadState(bytes);
    EXPECT_NE(why.find("time and its frame ticks"), std::string::npos) << c.what << ": " << why;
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
