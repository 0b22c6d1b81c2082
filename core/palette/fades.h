#pragma once

#include <array>
#include <cstdint>

namespace nordax {

struct Stage;

// The red level each register fades in to, set by PrepareFadeIn.
using FadeTargets = std::array<uint8_t, 256>;

// The fades read every register back from the adapter and keep no copy of
// the palette. Each step returns true only when it found nothing to change.
void PrepareFadeIn(Stage& stage, FadeTargets& targets);
bool FadeInStep(Stage& stage, const FadeTargets& targets);
bool FadeToWhiteStep(Stage& stage);
bool FadeToBlackStep(Stage& stage);

}  // namespace nordax
