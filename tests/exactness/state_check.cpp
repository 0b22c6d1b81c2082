// Checks that a state saved on one machine goes on, on another, as the show
// would have gone on where it was saved, without any test library, so that
// a build for another machine runs it (under qemu, wine or node):
//   state_check save DIR    saves the show at a table of moments, DIR/NAME.state,
//                           with what follows each, DIR/NAME.rest
//   state_check load DIR    loads each DIR/NAME.state, plays it on, and
//                           compares what follows with DIR/NAME.rest
//   state_check here        both, in memory
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax::exactness {
namespace {

// The moments: the caption, frames of the opening, the fire, the dot ring,
// the credits' panel and its ripple; a key pressed at another frame aborts
// the show and the state is saved while the line is read; the held end.
struct Moment {
  const char* name;
  uint64_t frame;         // the state is saved just after this frame was shown,
  const char* keys = "";  // or these keys pressed then, after the next step,
  uint64_t afterUs = 0;   // or (the caption, before any frame) after this time
};
constexpr Moment kMoments[] = {
    {"caption", ~0ull, "", 1'000'000},
    {"opening", 456},
    {"fire", 3006},
    {"fountain", 4300},
    {"dot-ring", 6300},
    {"credits", 7001},
    {"ripple", 9028},
    {"line", 5178, "qab\b"},
    {"end", ~0ull},
};

uint32_t Fnv(const uint8_t* bytes, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

// What a show shows from here to its end, one line per frame (its number,
// act, and a hash of its pixels and palette), per line of text, and its end.
std::string PlayOn(Core& core) {
  std::ostringstream rest;
  while (core.state() != RunState::kEnded) {
    const Tick tick = core.Step({.keys = "", .keysEnded = true});
    for (const ConsoleEvent& e : core.console()) {
      if (e.kind != ConsoleEvent::Kind::kModeSet) rest << "text " << e.text << '\n';
    }
    if (!tick.frame) continue;
    const Picture p = core.picture();
    const uint32_t h = Fnv(reinterpret_cast<const uint8_t*>(p.palette), 256 * sizeof(DacEntry),
                           Fnv(p.pixels, 320 * 200));
    rest << tick.number << ' ' << tick.act << ' ' << h << '\n';
  }
  rest << "ending " << static_cast<int>(core.ending()) << ' ' << core.timeUs() << '\n';
  return rest.str();
}

void StepTo(Core& core, const Moment& m) {
  while (core.state() == RunState::kRunning) {
    const Tick tick = core.Step();
    if ((tick.frame && tick.number == m.frame) || (m.afterUs && core.timeUs() > m.afterUs)) break;
  }
  if (*m.keys != '\0') core.Step({.keys = m.keys});
}

bool Write(const std::string& path, const void* data, size_t n) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  out.close();
  if (!out) std::fprintf(stderr, "state_check: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

bool Read(const std::string& path, std::string& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "state_check: cannot read %s\n", path.c_str());
    return false;
  }
  into.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Whether the state, loaded into a Core of other settings, goes on as `rest`.
bool GoesOn(const char* name, const std::vector<uint8_t>& state, const std::string& rest) {
  Core core({.fps = 31});
  const std::string problem = core.LoadState(state);
  if (!problem.empty()) {
    std::printf("%s: refused: %s\n", name, problem.c_str());
    return false;
  }
  const std::string after = PlayOn(core);
  if (after == rest) return true;
  size_t line = 1;
  for (size_t i = 0; i < after.size() && i < rest.size() && after[i] == rest[i]; ++i) {
    line += after[i] == '\n';
  }
  std::printf("%s: differs from where it was saved at line %zu of what follows\n", name, line);
  return false;
}

int Run(const std::string& mode, const std::string& dir) {
  int good = 0;
  int total = 0;
  for (const Moment& m : kMoments) {
    ++total;
    const std::string base = dir + "/" + m.name;
    if (mode == "load") {
      std::string state;
      std::string rest;
      if (!Read(base + ".state", state) || !Read(base + ".rest", rest)) continue;
      good += GoesOn(m.name, std::vector<uint8_t>(state.begin(), state.end()), rest);
      continue;
    }
    Core core;
    StepTo(core, m);
    const std::vector<uint8_t> state = core.SaveState();
    const std::string rest = PlayOn(core);
    if (mode == "here") {
      good += GoesOn(m.name, state, rest);
    } else {
      good += Write(base + ".state", state.data(), state.size()) &&
              Write(base + ".rest", rest.data(), rest.size());
    }
  }
  const char* done = mode == "save" ? "saved" : "go on as where they were saved";
  std::printf("%d of %d states %s (%s)\n", good, total, done, ExtendedTypeName());
  return good == total ? 0 : 1;
}

}  // namespace
}  // namespace nordax::exactness

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "save" || mode == "load") && argc == 3) return nordax::exactness::Run(mode, argv[2]);
  if (mode == "here" && argc == 2) return nordax::exactness::Run(mode, "");
  std::fprintf(stderr, "usage: state_check save DIR | load DIR | here\n");
  return 2;
}
