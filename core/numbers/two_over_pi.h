/*
 * Declares the bits of 2/pi after the binary point, highest word first.
 */
#pragma once

#include <array>
#include <cstdint>

namespace nordax {

constexpr int kTwoOverPiWords = 260;
extern const std::array<uint64_t, kTwoOverPiWords> kTwoOverPi;

}  // namespace nordax
