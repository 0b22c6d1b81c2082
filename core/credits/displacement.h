#pragma once

#include <cstdint>

namespace nordax {

struct Stage;

// Rows pushed sideways by a sine, then columns up or down by a cosine, the
// running angle growing by `step` before each row and each column (a / 57.3
// radians). WarpPanel: panel screen -> shift screen -> back screen, colour 1
// off the image. RippleBackScreen: back screen -> panel screen -> back
// screen, wrapping around.
void WarpPanel(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle);
void RippleBackScreen(Stage& stage, uint8_t step, uint8_t amplitude, uint16_t angle);

// The ripple's shifts are defined for amplitudes below this only (the show
// passes 5); RippleBackScreen rejects a larger one and leaves both screens as
// they are.
constexpr uint8_t kMaxRippleAmplitude = 199;

}  // namespace nordax
