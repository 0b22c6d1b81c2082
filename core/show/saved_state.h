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
// bytes; a header says what the bytes are and a hash closes them.
size_t SavedStateSize(const Show& show);
void SaveShow(const Show& show, std::span<uint8_t> into);

// The hash that closes a state, of the bytes before it.
uint64_t SavedStateHash(std::span<const uint8_t> bytes);

// A show made from saved bytes, or nothing and why: the bytes are not a
// state of this version, are cut short or too long, do not hash to what
// they say, or hold a value no show has.
struct LoadedShow {
  std::unique_ptr<Show> show;
  std::string problem;
};
LoadedShow LoadShow(std::span<const uint8_t> state);

// The most any state is: every buffer held, and the most keys and text a
// state keeps.
extern const size_t kLargestSavedState;

}  // namespace nordax
