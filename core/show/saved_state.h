#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "show/show.h"

namespace nordax {

// The whole show as bytes, the same on every machine: the settings, the
// machine's time, keys and text, the adapter, the images and the held work
// buffers, the random generator, the clock, what the acts keep, and where
// the show is in its script. Numbers are little-endian, Reals in their six
// bytes; a header says what the bytes are, and of which show (a
// fingerprint of its script and of the fields), and a hash closes them.
size_t SavedStateSize(const Show& show);
void SaveShow(const Show& show, std::span<uint8_t> into);

// The hash that closes a state, of the bytes before it.
uint64_t SavedStateHash(std::span<const uint8_t> bytes);

// A show made from saved bytes, or nothing and why: the bytes are not a
// state of this version or of this build's show, are cut short or too
// long, do not hash to what they say, or hold a value no show has.
struct LoadedShow {
  std::unique_ptr<Show> show;
  std::string problem;
};
LoadedShow LoadShow(std::span<const uint8_t> state);

// Where each field of this show's state lies, in order: its name, offset
// and length (a field's parts, such as each key waiting, are one); the
// header and the hash besides. For tests that alter a field, and then seal
// the state again with its hash made right.
struct StateField {
  std::string name;
  size_t offset;
  size_t bytes;
};
std::vector<StateField> StateLayout(const Show& show);
void SealState(std::span<uint8_t> state);

// The most any state is: every buffer held, and the most keys and text a
// state keeps.
extern const size_t kLargestSavedState;

}  // namespace nordax
