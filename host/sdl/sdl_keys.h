#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

namespace nordax {

// The byte a PC keyboard would put in the keyboard buffer for this key press,
// or nothing for keys that give none there: modifiers and lock keys alone,
// PrtSc, Pause, and keys a PC keyboard does not have. Keys without a
// character (arrows, function keys, Alt+letter) give 0, as on a PC, and so
// do letters outside ASCII. Shifted symbols follow the US layout.
std::optional<uint8_t> PcKey(SDL_Keycode key, uint16_t modifiers);

// Alt+Enter switches full screen on and off and gives no key.
bool IsFullscreenToggle(SDL_Keycode key, uint16_t modifiers);

}  // namespace nordax
