#include "show/saved_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fire/fountain.h"
#include "machine/heap.h"
#include "machine/work_buffers.h"

namespace nordax {
namespace {

constexpr std::string_view kMagic = "NORDAXST";
constexpr uint32_t kVersion = 1;
// What a state keeps at most of the keys waiting and of the text mode's
// text: far more than a show can use (the first key aborts it).
constexpr size_t kMostKeys = 1 << 16;
constexpr size_t kMostTextLines = 64;
constexpr size_t kMostLineBytes = 1024;
constexpr size_t kHeaderBytes = kMagic.size() + 4 + 4;  // magic, version, length
constexpr size_t kHashBytes = 8;
// The longest the show's time moves at once: its longest wait, the still
// panel's 5 s.
constexpr uint64_t kLongestWaitUs = 5'000'000;
// Far beyond any show's time, even uncapped and held for years, and far
// from where the tick arithmetic would wrap.
constexpr uint64_t kMostTimeUs = uint64_t{1} << 50;

// A hash of the bytes, eight at a time: a state that was damaged is found.
}  // namespace

uint64_t SavedStateHash(std::span<const uint8_t> bytes) {
  uint64_t h = 0x6a09e667f3bcc908ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w = 0;
    for (int b = 0; b < 8; ++b) w |= uint64_t{bytes[i + static_cast<size_t>(b)]} << (8 * b);
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h ^ (h >> 32);
}

namespace {

struct BufferShape {
  WorkBuffer WorkBuffers::*buffer;
  uint16_t size;
};
constexpr std::array<BufferShape, 5> kBuffers = {{
    {&WorkBuffers::sparkTable, kSparkTableBytes},
    {&WorkBuffers::fadeSteps, kFadeTableBytes},
    {&WorkBuffers::fadeLevels, kFadeTableBytes},
    {&WorkBuffers::shiftScreen, kScreenBufferBytes},
    {&WorkBuffers::panelScreen, kScreenBufferBytes},
}};

// Writes little-endian numbers, or only counts them (no buffer).
class Writer {
 public:
  explicit Writer(uint8_t* at = nullptr) : at_(at) {}
  size_t size() const { return size_; }

  void Bytes(const void* data, size_t n) {
    if (at_ != nullptr && n > 0) std::memcpy(at_ + size_, data, n);
    size_ += n;
  }
  void Number(uint64_t v, int bytes) {
    uint8_t b[8];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    Bytes(b, static_cast<size_t>(bytes));
  }
  void U8(uint8_t v) { Number(v, 1); }
  void U16(uint16_t v) { Number(v, 2); }
  void U32(uint32_t v) { Number(v, 4); }
  void U64(uint64_t v) { Number(v, 8); }
  void I64(int64_t v) { Number(static_cast<uint64_t>(v), 8); }
  void Flag(bool v) { U8(v ? 1 : 0); }
  void RealValue(Real r) {
    const std::array<uint8_t, 6> b = r.ToBytes();
    Bytes(b.data(), b.size());
  }
  void Text(std::string_view text) {
    U16(static_cast<uint16_t>(text.size()));
    Bytes(text.data(), text.size());
  }

 private:
  uint8_t* at_;
  size_t size_ = 0;
};

// Reads them back; once a read runs past the end, or a value is not one a
// show holds, every read after gives 0 and `ok` stays false.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void Fail() { ok_ = false; }

  bool Bytes(void* into, size_t n) {
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      if (n > 0) std::memset(into, 0, n);
      return false;
    }
    if (n > 0) std::memcpy(into, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  uint64_t Number(int bytes) {
    uint8_t b[8] = {};
    Bytes(b, static_cast<size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{b[i]} << (8 * i);
    return v;
  }
  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }
  int64_t I64() { return static_cast<int64_t>(Number(8)); }
  // A value from 0 to `most`.
  uint8_t Choice(uint8_t most) {
    const uint8_t v = U8();
    if (v > most) ok_ = false;
    return v;
  }
  bool Flag() { return Choice(1) == 1; }
  Real RealValue() {
    uint8_t b[6];
    Bytes(b, sizeof b);
    return Real::FromBytes(b);
  }
  std::string Text(size_t most) {
    const size_t n = U16();
    if (n > most) ok_ = false;
    std::string text(ok_ ? n : 0, '\0');
    Bytes(text.data(), text.size());
    return text;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The body: the same fields in the same order for writing, counting and
// reading.
void WriteBody(const Show& s, Writer& w) {
  const Machine& m = s.machine;
  w.U32(m.fps);
  w.U64(m.startTimeUs);
  w.Flag(m.uncapped);
  w.I64(m.heapBytes);

  w.U64(m.now);
  w.U64(m.ticks);
  w.Flag(m.shownSinceKeyTest);
  const size_t keys = std::min(m.keys.size(), kMostKeys);
  w.U32(static_cast<uint32_t>(keys));
  for (size_t i = 0; i < keys; ++i) w.U8(m.keys[i]);
  w.Flag(m.keysEnded);
  w.Flag(m.closing);
  w.U64(m.typed);
  w.I64(m.heapUsed);
  w.U8(static_cast<uint8_t>(m.act));
  w.U64(m.frames);
  w.Flag(m.keyCheckPending);
  w.Flag(m.readingLine);
  w.U8(m.abort ? static_cast<uint8_t>(static_cast<uint8_t>(*m.abort) + 1) : 0);
  w.U8(static_cast<uint8_t>(m.abortedBy));
  w.U8(static_cast<uint8_t>(m.ending));
  w.U64(m.counts.keyTests);
  w.U64(m.counts.copies);
  w.U64(m.counts.delayMs);
  w.U64(m.counts.paletteWrites);
  const size_t lines = std::min(m.textLines.size(), kMostTextLines);
  w.U8(static_cast<uint8_t>(lines));
  for (size_t i = m.textLines.size() - lines; i < m.textLines.size(); ++i) {
    w.Text(std::string_view(m.textLines[i]).substr(0, kMostLineBytes));
  }
  w.Text(std::string_view(m.typedLine).substr(0, kMostLineBytes));

  const Adapter& a = s.adapter;
  w.U8(a.mode);
  w.U64(a.pixelsVersion);
  w.U64(a.paletteVersion);
  for (const DacEntry& c : a.dac) {
    w.U8(c.red);
    w.U8(c.green);
    w.U8(c.blue);
  }
  w.Bytes(a.vga.data(), a.vga.size());
  w.Bytes(s.backScreen.data(), s.backScreen.size());
  w.U32(s.random.seed);
  w.RealValue(s.clockStart);
  for (const BufferShape& b : kBuffers) {
    const WorkBuffer& buffer = s.buffers.*b.buffer;
    w.Flag(buffer.allocated == 1);
    if (buffer.allocated == 1) w.Bytes(buffer.block, b.size);
  }

  const ActStates& acts = s.acts;
  w.Bytes(acts.opening.fadeTargets.data(), acts.opening.fadeTargets.size());
  w.U8(acts.opening.titleToggle);
  w.U8(acts.opening.word);
  w.Flag(acts.opening.bright);
  w.RealValue(acts.opening.cycleSpeed);
  w.Bytes(acts.fire.embers.data(), acts.fire.embers.size());
  const BouncingLine& l = acts.fire.line;
  for (const uint16_t v : {l.x1, l.y1, l.x2, l.y2}) w.U16(v);
  for (const uint8_t v : {l.x1Growing, l.y1Growing, l.x2Growing, l.y2Growing}) w.U8(v);
  w.RealValue(acts.ring.angle);
  w.U8(acts.ring.radius);
  w.Flag(acts.ring.growing);
  w.RealValue(acts.warp.phase);
  w.U8(acts.warp.amplitude);

  const ScriptPosition& p = s.position;
  w.U8(static_cast<uint8_t>(p.part));
  w.U8(static_cast<uint8_t>(p.phase));
  w.U16(p.entry);
  w.U16(p.step);
  w.U32(p.passes);
  w.Flag(s.ended);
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
  settings.fps = r.U32();
  settings.startTimeUs = r.U64();
  settings.uncapped = r.Flag();
  settings.heapBytes = r.I64();
  if (!r.ok()) return "it is cut short";
  if (settings.fps < kLowestFps || settings.fps > kHighestFps) {
    return "its tick rate is not one the show plays at";
  }
  made = std::make_unique<Show>(settings);
  Show& s = *made;
  Machine& m = s.machine;
  m.now = r.U64();
  m.ticks = r.U64();
  m.shownSinceKeyTest = r.Flag();
  const uint32_t keys = r.U32();
  if (keys > kMostKeys) r.Fail();
  for (uint32_t i = 0; i < keys && r.ok(); ++i) m.keys.push_back(r.U8());
  m.keysEnded = r.Flag();
  m.closing = r.Flag();
  const uint64_t typed = r.U64();
  if (typed > SIZE_MAX) r.Fail();
  m.typed = static_cast<size_t>(typed);
  const int64_t heap_used = r.I64();
  m.act = r.U8();
  if (m.act > kActCount) r.Fail();
  m.frames = r.U64();
  m.keyCheckPending = r.Flag();
  m.readingLine = r.Flag();
  if (const uint8_t abort = r.Choice(3); abort != 0) m.abort = static_cast<AbortCause>(abort - 1);
  m.abortedBy = static_cast<AbortCause>(r.Choice(2));
  m.ending = static_cast<Ending>(r.Choice(static_cast<uint8_t>(Ending::kOutOfMemory)));
  m.counts.keyTests = r.U64();
  m.counts.copies = r.U64();
  m.counts.delayMs = r.U64();
  m.counts.paletteWrites = r.U64();
  const uint8_t lines = r.U8();
  if (lines > kMostTextLines) r.Fail();
  for (uint8_t i = 0; i < lines && r.ok(); ++i) m.textLines.push_back(r.Text(kMostLineBytes));
  m.typedLine = r.Text(kMostLineBytes);

  Adapter& a = s.adapter;
  a.mode = r.U8();
  if (a.mode != kTextMode && a.mode != kGraphicsMode) r.Fail();
  a.pixelsVersion = r.U64();
  a.paletteVersion = r.U64();
  for (DacEntry& c : a.dac) {
    c.red = r.U8();
    c.green = r.U8();
    c.blue = r.U8();
  }
  r.Bytes(a.vga.data(), a.vga.size());
  r.Bytes(s.backScreen.data(), s.backScreen.size());
  s.random.seed = r.U32();
  s.clockStart = r.RealValue();
  for (const BufferShape& b : kBuffers) {
    if (!r.Flag() || !r.ok()) continue;
    WorkBuffer& buffer = s.buffers.*b.buffer;
    buffer.block = AllocateBlock(m, b.size);
    if (buffer.block == nullptr) return "there is not enough memory for its work buffers";
    buffer.allocated = 1;
    r.Bytes(buffer.block, b.size);
  }
  // The blocks taken while loading count what the show holds.
  if (m.heapUsed != heap_used) r.Fail();

  ActStates& acts = s.acts;
  r.Bytes(acts.opening.fadeTargets.data(), acts.opening.fadeTargets.size());
  acts.opening.titleToggle = r.Choice(1);
  acts.opening.word = r.U8();
  if (acts.opening.word > 6) r.Fail();
  acts.opening.bright = r.Flag();
  acts.opening.cycleSpeed = r.RealValue();
  r.Bytes(acts.fire.embers.data(), acts.fire.embers.size());
  BouncingLine& l = acts.fire.line;
  for (uint16_t* v : {&l.x1, &l.y1, &l.x2, &l.y2}) *v = r.U16();
  for (uint8_t* v : {&l.x1Growing, &l.y1Growing, &l.x2Growing, &l.y2Growing}) *v = r.Choice(1);
  acts.ring.angle = r.RealValue();
  acts.ring.radius = r.U8();
  acts.ring.growing = r.Flag();
  acts.warp.phase = r.RealValue();
  acts.warp.amplitude = r.U8();
  if (acts.warp.amplitude > 51) r.Fail();

  ScriptPosition& p = s.position;
  p.part = static_cast<ScriptPosition::Part>(r.Choice(1));
  p.phase = static_cast<ScriptPosition::Phase>(r.Choice(2));
  p.entry = r.U16();
  p.step = r.U16();
  p.passes = r.U32();
  s.ended = r.Flag();
  if (!r.ok() || !SparksFit(s)) return "it holds a value no show has";
  if (!TimeFits(m)) return "its time and its frame ticks do not go together";
  if (!PositionFits(p)) return "it is at no step of the show";
  return {};
}

}  // namespace

size_t SavedStateSize(const Show& show) {
  Writer counter;
  WriteBody(show, counter);
  return kHeaderBytes + counter.size() + kHashBytes;
}

void SaveShow(const Show& show, std::span<uint8_t> into) {
  Writer w(into.data());
  w.Bytes(kMagic.data(), kMagic.size());
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(into.size()));
  WriteBody(show, w);
  w.U64(SavedStateHash(into.first(w.size())));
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
  Reader header(state.subspan(kMagic.size(), 8));
  const uint32_t version = header.U32();
  const uint32_t length = header.U32();
  if (version != kVersion) {
    return refuse("it is of version " + std::to_string(version) + ", this program reads " +
                  std::to_string(kVersion));
  }
  if (length > state.size()) return refuse("it is cut short");
  if (length < state.size()) return refuse("it is longer than it says");
  const std::span<const uint8_t> hashed = state.first(state.size() - kHashBytes);
  Reader tail(state.last(kHashBytes));
  if (tail.U64() != SavedStateHash(hashed)) return refuse("it was damaged");
  Reader body(hashed.subspan(kHeaderBytes));
  if (std::string why = ReadBody(body, loaded.show); !why.empty()) return refuse(why);
  if (!body.atEnd()) return refuse("it is longer than a state is");
  return loaded;
}

const size_t kLargestSavedState = [] {
  // The fixed fields with every buffer held, the most keys and text a state
  // keeps besides.
  const auto show = std::make_unique<Show>();  // too big for a small stack
  Writer counter;
  WriteBody(*show, counter);
  size_t buffers = 0;
  for (const BufferShape& b : kBuffers) buffers += b.size;
  return kHeaderBytes + counter.size() + buffers + kMostKeys +
         kMostTextLines * (2 + kMostLineBytes) + kMostLineBytes + kHashBytes;
}();

}  // namespace nordax
