#include "show/saved_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>

#include "fire/fountain.h"
#include "machine/heap.h"
#include "machine/work_buffers.h"
#include "nordax/little_endian.h"

namespace nordax {
namespace {

constexpr std::string_view kMagic = "NORDAXST";
constexpr uint32_t kVersion = 2;
// What a state keeps at most of the keys waiting and of the text mode's
// text: far more than a show can use (the first key aborts it).
constexpr size_t kMostKeys = 1 << 16;
constexpr size_t kMostTextLines = 64;
constexpr size_t kMostLineBytes = 1024;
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

// Writes the fields as little-endian numbers, or only counts their bytes
// (no buffer); and, asked to, notes where each field lies.
class Writer {
 public:
  explicit Writer(uint8_t* at = nullptr, std::vector<StateField>* layout = nullptr)
      : at_(at), layout_(layout) {}
  size_t size() const { return size_; }

  template <class T>
  void U8(const char* name, const T& v) {
    Number(name, static_cast<uint64_t>(v), 1);
  }
  template <class T>
  void U16(const char* name, const T& v) {
    Number(name, static_cast<uint64_t>(v), 2);
  }
  template <class T>
  void U32(const char* name, const T& v) {
    Number(name, static_cast<uint64_t>(v), 4);
  }
  template <class T>
  void U64(const char* name, const T& v) {
    Number(name, static_cast<uint64_t>(v), 8);
  }
  template <class T>
  void I64(const char* name, const T& v) {
    Number(name, static_cast<uint64_t>(v), 8);  // two's complement
  }
  template <class T, class Most>
  void Choice(const char* name, const T& v, Most /*most*/) {
    Number(name, static_cast<uint64_t>(v), 1);
  }
  void Flag(const char* name, bool v) { Number(name, v ? 1 : 0, 1); }
  void Cause(const char* name, const std::optional<AbortCause>& cause) {
    Number(name, cause ? static_cast<uint64_t>(*cause) + 1 : 0, 1);
  }
  void RealValue(const char* name, Real r) {
    const std::array<uint8_t, 6> b = r.ToBytes();
    Put(name, b.data(), b.size());
  }
  template <class Run>
  void Bytes(const char* name, const Run& bytes) {
    Put(name, bytes.data(), bytes.size());
  }
  // The first keys, the last lines, and the lines' starts, as far as a
  // state keeps them.
  void Keys(const char* name, const std::deque<uint8_t>& keys) {
    const size_t n = std::min(keys.size(), kMostKeys);
    Number(name, n, 4);
    for (size_t i = 0; i < n; ++i) Number(name, keys[i], 1);
  }
  void Lines(const char* name, const std::vector<std::string>& lines) {
    const size_t n = std::min(lines.size(), kMostTextLines);
    Number(name, n, 1);
    for (size_t i = lines.size() - n; i < lines.size(); ++i) Text(name, lines[i]);
  }
  void Text(const char* name, std::string_view text) {
    text = text.substr(0, kMostLineBytes);
    Number(name, text.size(), 2);
    Put(name, text.data(), text.size());
  }
  void Buffer(const char* name, const WorkBuffer& buffer, uint16_t size, const Machine& /*m*/) {
    Flag(name, buffer.allocated == 1);
    if (buffer.allocated == 1) Put(name, buffer.block, size);
  }
  template <class T>
  void Agrees(const char* name, const T& v) {
    I64(name, v);
  }

  void Number(const char* name, uint64_t v, int bytes) {
    uint8_t b[8];
    StoreLittleEndian(b, v, bytes);
    Put(name, b, static_cast<size_t>(bytes));
  }

 private:
  void Put(const char* name, const void* data, size_t n) {
    if (at_ != nullptr && n > 0) std::memcpy(at_ + size_, data, n);
    if (layout_ != nullptr) Note(name, n);
    size_ += n;
  }
  // A field's parts (each key, each line, each register) are one field.
  void Note(const char* name, size_t n) {
    if (!layout_->empty() && layout_->back().name == name) {
      layout_->back().bytes += n;
    } else {
      layout_->push_back({name, size_, n});
    }
  }

  uint8_t* at_;
  std::vector<StateField>* layout_;
  size_t size_ = 0;
};

// Reads the fields back. The first read that runs past the end, or finds a
// value no show holds, gives the reason the state is refused; every read
// after it reads nothing.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void Refuse(std::string why) {
    if (problem_.empty()) problem_ = std::move(why);
  }

  template <class T>
  void U8(const char* name, T& v) {
    Into(name, v, Number(1));
  }
  template <class T>
  void U16(const char* name, T& v) {
    Into(name, v, Number(2));
  }
  template <class T>
  void U32(const char* name, T& v) {
    Into(name, v, Number(4));
  }
  template <class T>
  void U64(const char* name, T& v) {
    Into(name, v, Number(8));
  }
  template <class T>
  void I64(const char* name, T& v) {
    const auto x = static_cast<int64_t>(Number(8));
    if (!std::in_range<T>(x)) return Wrong(name);
    v = static_cast<T>(x);
  }
  // A value from 0 to `most`.
  template <class T, class Most>
  void Choice(const char* name, T& v, Most most) {
    const uint64_t x = Number(1);
    if (x > static_cast<uint64_t>(most)) return Wrong(name);
    v = static_cast<T>(x);
  }
  void Flag(const char* name, bool& v) { Choice(name, v, 1); }
  void Cause(const char* name, std::optional<AbortCause>& cause) {
    uint8_t v = 0;
    Choice(name, v, static_cast<uint8_t>(AbortCause::kBufferMissing) + 1);
    if (v != 0) cause = static_cast<AbortCause>(v - 1);
  }
  void RealValue(const char* /*name*/, Real& r) {
    uint8_t b[6];
    Get(b, sizeof b);
    r = Real::FromBytes(b);
  }
  template <class Run>
  void Bytes(const char* /*name*/, Run& bytes) {
    Get(bytes.data(), bytes.size());
  }
  void Keys(const char* name, std::deque<uint8_t>& keys) {
    uint32_t n = 0;
    U32(name, n);
    if (n > kMostKeys) return Wrong(name);
    for (uint32_t i = 0; i < n && ok(); ++i) keys.push_back(static_cast<uint8_t>(Number(1)));
  }
  void Lines(const char* name, std::vector<std::string>& lines) {
    uint8_t n = 0;
    U8(name, n);
    if (n > kMostTextLines) return Wrong(name);
    for (uint8_t i = 0; i < n && ok(); ++i) Text(name, lines.emplace_back());
  }
  void Text(const char* name, std::string& text) {
    uint16_t n = 0;
    U16(name, n);
    if (n > kMostLineBytes) return Wrong(name);
    text.resize(ok() ? n : 0);
    Get(text.data(), text.size());
  }
  void Buffer(const char* name, WorkBuffer& buffer, uint16_t size, Machine& m) {
    bool held = false;
    Flag(name, held);
    if (!held || !ok()) return;
    buffer.block = AllocateBlock(m, size);
    if (buffer.block == nullptr) return Refuse("there is not enough memory for its work buffers");
    buffer.allocated = 1;
    Get(buffer.block, size);
  }
  // A value the show has already come to by itself.
  template <class T>
  void Agrees(const char* name, const T& v) {
    int64_t x = 0;
    I64(name, x);
    if (x != v) Wrong(name);
  }

  uint64_t Number(int bytes) {
    uint8_t b[8] = {};
    Get(b, static_cast<size_t>(bytes));
    return LoadLittleEndian(b, bytes);
  }

 private:
  void Wrong(const char* name) {
    Refuse(std::string("it holds a value no show has (").append(name).append(")"));
  }
  template <class T>
  void Into(const char* name, T& v, uint64_t x) {
    if (!std::in_range<T>(x)) return Wrong(name);
    v = static_cast<T>(x);
  }
  void Get(void* into, size_t n) {
    if (ok() && bytes_.size() - at_ < n) Refuse("it is cut short");
    if (!ok()) {
      if (n > 0) std::memset(into, 0, n);
      return;
    }
    if (n > 0) std::memcpy(into, bytes_.data() + at_, n);
    at_ += n;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  std::string problem_;
};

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
