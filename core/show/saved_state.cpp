#include "show/saved_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "fire/fountain.h"
#include "machine/work_buffers.h"
#include "nordax/little_endian.h"
#include "show/state_archives.h"

namespace nordax {
namespace {

using state::kMostKeys;
using state::kMostLineBytes;
using state::kMostTextLines;
using state::Reader;
using state::Writer;

constexpr std::string_view kMagic = "NORDAXST";
constexpr uint32_t kVersion = 2;
// Magic, version, length, and the fingerprint of the show it is a state of.
constexpr size_t kHeaderBytes = kMagic.size() + 4 + 4 + 8;
constexpr size_t kHashBytes = 8;
// The longest the show's time moves at once: its longest wait, the still
// panel's 5 s.
constexpr uint64_t kLongestWaitUs = 5'000'000;
// Far beyond any show's time, even uncapped and held for years, and far
// from where the tick arithmetic would wrap.
constexpr uint64_t kMostTimeUs = uint64_t{1} << 50;

struct BufferShape {
  const char* name;
  WorkBuffer WorkBuffers::*buffer;
  uint16_t size;
};
constexpr std::array<BufferShape, 5> kBuffers = {{
    {"buffers.sparkTable", &WorkBuffers::sparkTable, kSparkTableBytes},
    {"buffers.fadeSteps", &WorkBuffers::fadeSteps, kFadeTableBytes},
    {"buffers.fadeLevels", &WorkBuffers::fadeLevels, kFadeTableBytes},
    {"buffers.shiftScreen", &WorkBuffers::shiftScreen, kScreenBufferBytes},
    {"buffers.panelScreen", &WorkBuffers::panelScreen, kScreenBufferBytes},
}};

// What a show is made with, read first so that the show can be made. S is
// the Settings read, or the Machine that keeps them.
template <class Archive, class S>
void SettingsFields(Archive& ar, S& s) {
  ar.U32("settings.fps", s.fps);
  ar.U64("settings.startTimeUs", s.startTimeUs);
  ar.Flag("settings.uncapped", s.uncapped);
  ar.I64("settings.heapBytes", s.heapBytes);
}

// The rest of the show, in order: the one list of fields that saves, sizes,
// loads and describes a state. S is a Show, const when saving.
template <class Archive, class S>
void ShowFields(Archive& ar, S& s) {
  auto& m = s.machine;
  ar.U64("machine.now", m.now);
  ar.U64("machine.ticks", m.ticks);
  ar.Flag("machine.shownSinceKeyTest", m.shownSinceKeyTest);
  ar.Keys("machine.keys", m.keys);
  ar.Flag("machine.keysEnded", m.keysEnded);
  ar.Flag("machine.closing", m.closing);
  ar.U64("machine.typed", m.typed);
  ar.Choice("machine.act", m.act, kActCount);
  ar.U64("machine.frames", m.frames);
  ar.Flag("machine.keyCheckPending", m.keyCheckPending);
  ar.Flag("machine.readingLine", m.readingLine);
  ar.Cause("machine.abort", m.abort);
  ar.Choice("machine.abortedBy", m.abortedBy, AbortCause::kBufferMissing);
  ar.Choice("machine.ending", m.ending, Ending::kOutOfMemory);
  ar.Lines("machine.textLines", m.textLines);
  ar.Text("machine.typedLine", m.typedLine);

  auto& a = s.adapter;
  ar.U8("adapter.mode", a.mode);
  ar.U64("adapter.pixelsVersion", a.pixelsVersion);
  ar.U64("adapter.paletteVersion", a.paletteVersion);
  for (auto& c : a.dac) {
    ar.U8("adapter.dac", c.red);
    ar.U8("adapter.dac", c.green);
    ar.U8("adapter.dac", c.blue);
  }
  ar.Bytes("adapter.vga", a.vga);
  ar.Bytes("backScreen", s.backScreen);
  ar.U32("random.seed", s.random.seed);
  ar.RealValue("clockStart", s.clockStart);
  for (const BufferShape& b : kBuffers) ar.Buffer(b.name, s.buffers.*b.buffer, b.size, m);
  // Loading takes the buffers' blocks again, which must come to what the
  // show held.
  ar.Agrees("machine.heapUsed", m.heapUsed);

  auto& opening = s.acts.opening;
  ar.Bytes("opening.fadeTargets", opening.fadeTargets);
  ar.Choice("opening.titleToggle", opening.titleToggle, 1);
  ar.Choice("opening.word", opening.word, 6);
  ar.Flag("opening.bright", opening.bright);
  ar.RealValue("opening.cycleSpeed", opening.cycleSpeed);
  ar.Bytes("fire.embers", s.acts.fire.embers);
  auto& line = s.acts.fire.line;
  ar.U16("line.x1", line.x1);
  ar.U16("line.y1", line.y1);
  ar.U16("line.x2", line.x2);
  ar.U16("line.y2", line.y2);
  ar.Choice("line.x1Growing", line.x1Growing, 1);
  ar.Choice("line.y1Growing", line.y1Growing, 1);
  ar.Choice("line.x2Growing", line.x2Growing, 1);
  ar.Choice("line.y2Growing", line.y2Growing, 1);
  ar.RealValue("ring.angle", s.acts.ring.angle);
  ar.U8("ring.radius", s.acts.ring.radius);
  ar.Flag("ring.growing", s.acts.ring.growing);
  ar.RealValue("warp.phase", s.acts.warp.phase);
  ar.Choice("warp.amplitude", s.acts.warp.amplitude, 51);

  auto& p = s.position;
  ar.Choice("position.part", p.part, ScriptPosition::Part::kAbort);
  ar.Choice("position.phase", p.phase, ScriptPosition::Phase::kPass);
  ar.U16("position.entry", p.entry);
  ar.U16("position.step", p.step);
  ar.U32("position.passes", p.passes);
  ar.Flag("ended", s.ended);
}

void WriteBody(const Show& s, Writer& w) {
  SettingsFields(w, s.machine);
  ShowFields(w, s);
}

// The shape of the show a state belongs to: its script, step by step, and
// the fields a state holds. A state of a build whose script or fields are
// not this one's would go on at the wrong step, or read the wrong bytes.
uint64_t ShowFingerprint() {
  static const uint64_t fingerprint = [] {
    std::vector<uint8_t> shape;
    auto put = [&](uint64_t v) {
      uint8_t b[8];
      StoreLittleEndian(b, v, 8);
      shape.insert(shape.end(), b, b + 8);
    };
    for (const std::span<const ActScript> script : {ShowScript(), AbortScript()}) {
      put(script.size());
      for (const ActScript& entry : script) {
        put(static_cast<uint64_t>(entry.act));
        put(entry.ends != nullptr ? 1 : 0);
        for (const std::span<const Step> steps : {entry.setUp, entry.pass}) {
          put(steps.size());
          for (const Step& step : steps)
            put(uint64_t{static_cast<uint8_t>(step.kind)} << 16 | step.value);
        }
      }
    }
    for (const BufferShape& b : kBuffers) put(b.size);
    const auto empty = std::make_unique<Show>();  // too big for a small stack
    for (const StateField& field : StateLayout(*empty)) {
      shape.insert(shape.end(), field.name.begin(), field.name.end());
      put(field.bytes);
    }
    return SavedStateHash(shape);
  }();
  return fingerprint;
}

// A live spark is at row 0 or below: its trail is drawn down from there.
bool SparksFit(Stage& s) {
  if (s.buffers.sparkTable.allocated == 0) return true;
  for (int k = 1; k <= kSparkRecords; ++k) {
    const uint8_t* record = SparkRecord(s, k);
    if (record[kSparkRecordBytes - 1] != 0 && Real::FromBytes(record + 6).Value() < 0) return false;
  }
  return true;
}

// The show's time and its ticks keep step: a step ends at the tick it
// reached, and the time is then at most one wait (or one tick) past it. A
// state whose ticks run ahead of its time would play the show on in one
// step; one whose time is near the end of the numbers, never end one.
bool TimeFits(const Machine& m) {
  if (m.now > kMostTimeUs || m.frames > m.ticks) return false;
  if (m.uncapped) return m.ticks <= m.now / m.period;
  return m.ticks <= m.now / m.period &&
         m.now - m.ticks * m.period <= 2 * uint64_t{m.period} + kLongestWaitUs;
}

// Where the show is: a step of a set-up or pass of its script.
bool PositionFits(const ScriptPosition& p) {
  const std::span<const ActScript> script =
      p.part == ScriptPosition::Part::kShow ? ShowScript() : AbortScript();
  if (p.entry > script.size()) return false;
  if (p.entry == script.size()) return p.phase == ScriptPosition::Phase::kBegin && p.step == 0;
  const ActScript& entry = script[p.entry];
  switch (p.phase) {
    case ScriptPosition::Phase::kBegin:
      return p.step == 0;
    case ScriptPosition::Phase::kSetUp:
      return p.step <= entry.setUp.size();
    case ScriptPosition::Phase::kPass:
      return !entry.pass.empty() && p.step <= entry.pass.size();
  }
  return false;
}

std::string ReadBody(Reader& r, std::unique_ptr<Show>& made) {
  Settings settings;
  SettingsFields(r, settings);
  if (!r.ok()) return r.problem();
  if (settings.fps < kLowestFps || settings.fps > kHighestFps) {
    return "its tick rate is not one the show plays at";
  }
  made = std::make_unique<Show>(settings);
  Show& s = *made;
  ShowFields(r, s);
  if (!r.ok()) return r.problem();
  if (s.adapter.mode != kTextMode && s.adapter.mode != kGraphicsMode) {
    return "it holds a value no show has (adapter.mode)";
  }
  if (!SparksFit(s)) return "it holds a value no show has (buffers.sparkTable)";
  if (!TimeFits(s.machine)) return "its time and its frame ticks do not go together";
  if (!PositionFits(s.position)) return "it is at no step of the show";
  return {};
}

}  // namespace

uint64_t SavedStateHash(std::span<const uint8_t> bytes) {
  uint64_t h = 0x6a09e667f3bcc908ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    h = (h ^ LoadLittleEndian(bytes.data() + i, 8)) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h ^ (h >> 32);
}

size_t SavedStateSize(const Show& show) {
  Writer counter;
  WriteBody(show, counter);
  return kHeaderBytes + counter.size() + kHashBytes;
}

void SaveShow(const Show& show, std::span<uint8_t> into) {
  Writer w(into.data());
  w.Bytes("magic", kMagic);
  w.Number("version", kVersion, 4);
  w.Number("length", into.size(), 4);
  w.Number("fingerprint", ShowFingerprint(), 8);
  WriteBody(show, w);
  w.Number("hash", SavedStateHash(into.first(w.size())), 8);
}

std::vector<StateField> StateLayout(const Show& show) {
  std::vector<StateField> layout = {{"header", 0, kHeaderBytes}};
  Writer w(nullptr, &layout);
  WriteBody(show, w);
  for (size_t i = 1; i < layout.size(); ++i) layout[i].offset += kHeaderBytes;
  layout.push_back({"hash", kHeaderBytes + w.size(), kHashBytes});
  return layout;
}

void SealState(std::span<uint8_t> state) {
  if (state.size() < kHashBytes) return;
  const uint64_t hash = SavedStateHash(state.first(state.size() - kHashBytes));
  StoreLittleEndian(state.last(kHashBytes).data(), hash, 8);
}

LoadedShow LoadShow(std::span<const uint8_t> state) {
  LoadedShow loaded;
  auto refuse = [&](const std::string& why) {
    loaded.show.reset();
    loaded.problem = "not a state of the show: " + why;
    return std::move(loaded);
  };
  if (state.empty()) return refuse("it is empty");
  if (state.size() < kHeaderBytes + kHashBytes) return refuse("it is cut short");
  if (!std::equal(kMagic.begin(), kMagic.end(), state.begin())) {
    return refuse("it is not one this program saved");
  }
  const uint8_t* header = state.data() + kMagic.size();
  const uint64_t version = LoadLittleEndian(header, 4);
  const uint64_t length = LoadLittleEndian(header + 4, 4);
  if (version != kVersion) {
    return refuse("it is of version " + std::to_string(version) + ", this program reads " +
                  std::to_string(kVersion));
  }
  if (LoadLittleEndian(header + 8, 8) != ShowFingerprint()) {
    return refuse("it was saved by a build whose show is not this one's");
  }
  if (length > state.size()) return refuse("it is cut short");
  if (length < state.size()) return refuse("it is longer than it says");
  const std::span<const uint8_t> hashed = state.first(state.size() - kHashBytes);
  if (LoadLittleEndian(state.last(kHashBytes).data(), 8) != SavedStateHash(hashed)) {
    return refuse("it was damaged");
  }
  Reader body(hashed.subspan(kHeaderBytes));
  if (std::string why = ReadBody(body, loaded.show); !why.empty()) return refuse(why);
  if (!body.atEnd()) return refuse("it is longer than a state is");
  return loaded;
}

const size_t kLargestSavedState = [] {
  // The fixed fields with every buffer held, the most keys and text a state
  // keeps besides.
  const auto show = std::make_unique<Show>();  // too big for a small stack
  size_t buffers = 0;
  for (const BufferShape& b : kBuffers) buffers += b.size;
  return SavedStateSize(*show) + buffers + kMostKeys + kMostTextLines * (2 + kMostLineBytes) +
         kMostLineBytes;
}();

}  // namespace nordax
