#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/heap.h"
#include "machine/machine.h"
#include "machine/work_buffers.h"
#include "nordax/little_endian.h"
#include "numbers/real.h"
#include "show/saved_state.h"

namespace nordax::state {

// The two ways a saved state's fields go, each taking the one list of
// fields (saved_state.cpp): written into bytes (or counted, or described),
// and read back from them with every value checked.

// What a state keeps at most of the keys waiting and of the text mode's
// text: far more than a show can use (the first key aborts it).
constexpr size_t kMostKeys = 1 << 16;
constexpr size_t kMostTextLines = 64;
constexpr size_t kMostLineBytes = 1024;

// The widths of unsigned fields, for writing and reading alike.
template <class Archive>
struct Widths {
  template <class T>
  void U8(const char* name, T& v) {
    self().Unsigned(name, v, 1);
  }
  template <class T>
  void U16(const char* name, T& v) {
    self().Unsigned(name, v, 2);
  }
  template <class T>
  void U32(const char* name, T& v) {
    self().Unsigned(name, v, 4);
  }
  template <class T>
  void U64(const char* name, T& v) {
    self().Unsigned(name, v, 8);
  }

 private:
  Archive& self() { return static_cast<Archive&>(*this); }
};

// Writes the fields as little-endian numbers, or only counts their bytes
// (no buffer); and, asked to, notes where each field lies.
class Writer : public Widths<Writer> {
 public:
  explicit Writer(uint8_t* at = nullptr, std::vector<StateField>* layout = nullptr)
      : at_(at), layout_(layout) {}
  size_t size() const { return size_; }

  template <class T>
  void Unsigned(const char* name, const T& v, int bytes) {
    Number(name, static_cast<uint64_t>(v), bytes);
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
class Reader : public Widths<Reader> {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void Refuse(std::string why) {
    if (problem_.empty()) problem_ = std::move(why);
  }

  // A number that must fit where it goes.
  template <class T>
  void Unsigned(const char* name, T& v, int bytes) {
    const uint64_t x = Number(bytes);
    if (!std::in_range<T>(x)) return Wrong(name);
    v = static_cast<T>(x);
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

}  // namespace nordax::state
