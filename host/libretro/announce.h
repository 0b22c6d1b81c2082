#pragma once

#include <libretro.h>

namespace nordax {

// The clock option's key and the value that plays the show at the local
// time of day.
inline constexpr const char* kClockOption = "nordax_clock";
inline constexpr const char* kLocalTimeOfDay = "local time of day";

// Tells the frontend the core options: through the v2 interface where it
// has one (a description for each), else as plain variables.
void AnnounceOptions(retro_environment_t environment);

// Tells the frontend what the joypad's buttons do.
void AnnounceInputs(retro_environment_t environment);

}  // namespace nordax
