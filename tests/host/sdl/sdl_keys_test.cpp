/*
 * Runs tables of key presses and window sizes through the desktop window's pure helpers, so no
 * window or event loop is needed. The key cases pin which byte, if any, a press yields and which
 * press toggles fullscreen; the size cases pin where a 4:3 picture sits and how large it starts.
 */
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "host/desktop/letterbox.h"

namespace nordax {
namespace {

struct KeyCase {
  SDL_Keycode key;
  uint16_t mod;
  // Nullopt means the press counts as no key at all; 0 is a key that was pressed but has no
  // character, such as an arrow or Alt+X.
  std::optional<uint8_t> byte;
};

TEST(PcKeyTest, GivesWhatAPcKeyboardWould) {
  // Shift and Caps Lock cancel out for letters, so both together give 'a' again.
  const KeyCase cases[] = {
      {SDLK_a, KMOD_NONE, 'a'},
      {SDLK_a, KMOD_LSHIFT, 'A'},
      {SDLK_a, KMOD_CAPS, 'A'},
      {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
      {SDLK_c, KMOD_LCTRL, 3},
      {SDLK_x, KMOD_LALT, 0},
      {SDLK_1, KMOD_LSHIFT, '!'},
      {SDLK_SLASH, KMOD_RSHIFT, '?'},
      {SDLK_SPACE, KMOD_NONE, ' '},
      {SDLK_RETURN, KMOD_NONE, 13},
      {SDLK_KP_ENTER, KMOD_NONE, 13},
      {SDLK_ESCAPE, KMOD_NONE, 27},
      {SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDLK_TAB, KMOD_NONE, 9},
      {SDLK_KP_7, KMOD_NUM, '7'},
      {SDLK_KP_7, KMOD_NONE, 0},
      {SDLK_UP, KMOD_NONE, 0},
      {SDLK_F10, KMOD_NONE, 0},
      {SDLK_DELETE, KMOD_NONE, 0},
      {0xf6, KMOD_NONE, 0},  // o with diaeresis on a Nordic layout
      // No key: modifiers and lock keys alone, PrtSc, Pause, Alt+Enter, and
      // keys no PC keyboard has.
      {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {SDLK_RCTRL, KMOD_RCTRL, std::nullopt},
      {SDLK_LALT, KMOD_LALT, std::nullopt},
      {SDLK_RALT, KMOD_RALT, std::nullopt},
      {SDLK_LGUI, KMOD_LGUI, std::nullopt},
      {SDLK_CAPSLOCK, KMOD_NONE, std::nullopt},
      {SDLK_NUMLOCKCLEAR, KMOD_NONE, std::nullopt},
      {SDLK_SCROLLLOCK, KMOD_NONE, std::nullopt},
      {SDLK_PRINTSCREEN, KMOD_NONE, std::nullopt},
      {SDLK_PAUSE, KMOD_NONE, std::nullopt},
      {SDLK_RETURN, KMOD_LALT, std::nullopt},
      {SDLK_KP_ENTER, KMOD_RALT, std::nullopt},
      {SDLK_AUDIOPLAY, KMOD_NONE, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // An empty optional never equals one holding 0, so mixing up "no key" and "no character" fails
    // here.
    EXPECT_EQ(PcKey(c.key, c.mod), c.byte) << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
  }
}

// Extra modifiers such as Shift don't stop the toggle, but Alt and Enter are both needed. PcKey
// gives nullopt for Alt+Enter, so the toggle doesn't also arrive as a 13.
TEST(PcKeyTest, OnlyAltEnterTogglesFullscreen) {
  EXPECT_TRUE(IsFullscreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_LSHIFT));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_a, KMOD_LALT));
}

struct BoxCase {
  int w, h;
  Box box;
};

TEST(LetterboxTest, KeepsFourToThreeCentred) {
  // At 1920x1080 the height decides: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 at
  // the left. At 641x480 the odd spare column halves to 0.
  const BoxCase cases[] = {
      {640, 480, {0, 0, 640, 480}},     {800, 480, {80, 0, 640, 480}},
      {640, 600, {0, 60, 640, 480}},    {1920, 1080, {240, 0, 1440, 1080}},
      {1600, 1200, {0, 0, 1600, 1200}}, {641, 480, {0, 0, 640, 480}},
  };
  for (const BoxCase& c : cases) {
    const Box r = Letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.box.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.box.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.box.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.box.h) << c.w << "x" << c.h;
  }
}

TEST(LetterboxTest, DefaultScaleIsTheLargestThatFits) {
  EXPECT_EQ(FittingScale(1280, 1024), 4);
  // A scale step is 320x240, not 320x200: five would need 1200 rows of the 1040, so four it is.
  EXPECT_EQ(FittingScale(1920, 1040), 4);
  EXPECT_EQ(FittingScale(3840, 2120), 8);
  // Even one step is too big here, yet the scale never drops to 0.
  EXPECT_EQ(FittingScale(300, 200), 1);
}

}  // namespace
}  // namespace nordax
