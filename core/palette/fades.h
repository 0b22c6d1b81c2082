#pragma once

#include <array>
#include <cstdint>

#include "machine/act_states.h"

namespace nordax {

struct Stage;

// The fades read every register back from the adapter and keep no copy of
// the palette. Each step returns true only when it found nothing to change.
void PrepareFadeIn(Stage& stage, FadeTargets& targets);
bool FadeInStep(Stage& stage, const FadeTargets& targets);
bool FadeToWhiteStep(Stage& stage);
bool FadeToBlackStep(Stage& stage);

}  // namespace nordax
