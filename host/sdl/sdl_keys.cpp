/*
 * Turns SDL key presses into the single bytes a PC's keyboard buffer would get. PcKey tries one
 * group of keys after another and the first match wins: control keys, letters, symbols, the number
 * pad, then keys without a character. An empty optional means the press puts nothing in the
 * buffer, while 0 is a real entry, so the two must stay apart.
 */
#include "host/sdl/sdl_keys.h"

#include "host/desktop/pc_keys.h"

namespace nordax {
namespace {

bool IsEnter(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

KeyModifiers Held(uint16_t mod) {
  return {.shift = (mod & KMOD_SHIFT) != 0,
          .ctrl = (mod & KMOD_CTRL) != 0,
          .alt = (mod & KMOD_ALT) != 0,
          .caps = (mod & KMOD_CAPS) != 0,
          .num = (mod & KMOD_NUM) != 0};
}

std::optional<uint8_t> Keypad(SDL_Keycode key, uint16_t mod) {
  const bool numbers = (mod & KMOD_NUM) != 0;
  switch (key) {
    case SDLK_KP_DIVIDE:
      return '/';
    case SDLK_KP_MULTIPLY:
      return '*';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_KP_PERIOD:
      return numbers ? '.' : 0;
    case SDLK_KP_0:
      return numbers ? '0' : 0;
    default:
      break;
  }
  // SDL numbers pad keys 1 to 9 in a row with 0 after 9, hence the separate case for 0; with Num
  // Lock on, SDLK_KP_7 gives '1' + 6 = '7'.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return numbers ? static_cast<uint8_t>('1' + (key - SDLK_KP_1)) : 0;
  }
  return std::nullopt;
}

// Keys of a PC keyboard that have no character of their own.
bool GivesZero(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_INSERT:
    case SDLK_DELETE:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      return true;
    default:
      return key >= SDLK_F1 && key <= SDLK_F12;
  }
}

}  // namespace

bool IsFullscreenToggle(SDL_Keycode key, uint16_t modifiers) {
  return IsEnter(key) && (modifiers & KMOD_ALT) != 0;
}

std::optional<uint8_t> PcKey(SDL_Keycode key, uint16_t mod) {
  // Must come before the Enter test, or Alt+Enter would also give 13.
  if (IsFullscreenToggle(key, mod)) return std::nullopt;
  if (IsEnter(key)) return 13;
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_SPACE:
      return ' ';
    default:
      break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return LetterByte(static_cast<char>(key), Held(mod));
  if (key > 0 && key < 128 && IsSymbolKey(static_cast<char>(key))) {
    return SymbolByte(static_cast<char>(key), Held(mod));
  }
  // Tests whether there is a byte, not its value: pad 4 without Num Lock holds 0 and returns here.
  if (const auto pad = Keypad(key, mod)) return pad;
  if (GivesZero(key)) return 0;
  // A letter of another layout (o with diaeresis, say) is still a key.
  if (key >= 128 && (key & SDLK_SCANCODE_MASK) == 0) return 0;
  return std::nullopt;
}

}  // namespace nordax
