#pragma once

#include <cstdint>
#include <optional>

#include "host/desktop/pc_keys.h"

namespace nordax {

// As PcKey (sdl_keys.h) for Windows' virtual-key codes (VK_*): the byte a PC
// keyboard would put in its buffer, 0 for its keys without a character,
// nothing for modifiers and lock keys alone, PrtSc, Pause, and keys a PC
// keyboard does not have. The codes are Windows' own numbers, so that this
// builds (and is tested) anywhere.
std::optional<uint8_t> PcKeyOfVirtualKey(unsigned virtual_key, KeyModifiers held);

// Alt+Enter switches full screen on and off and gives no key.
bool IsVirtualFullscreenToggle(unsigned virtual_key, KeyModifiers held);

}  // namespace nordax
