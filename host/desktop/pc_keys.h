#pragma once

#include <cstdint>

namespace nordax {

// What a PC keyboard puts in its buffer, whatever window system reports the
// key: the modifiers held (and the lock keys on) as it was pressed.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps = false;
  bool num = false;
};

// A letter key, 'a' to 'z': itself, upper case with Shift or Caps Lock (not
// both), 1 to 26 with Ctrl, 0 with Alt.
uint8_t LetterByte(char letter, KeyModifiers held);

// A key of the US layout's digits and symbols, named by its unshifted
// character: that, or its shifted one with Shift; 0 with Ctrl or Alt.
// False for a character that is no such key.
bool IsSymbolKey(char c);
uint8_t SymbolByte(char c, KeyModifiers held);

}  // namespace nordax
