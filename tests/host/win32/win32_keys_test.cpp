/*
 * Runs a table of virtual-key codes and held modifiers through PcKeyOfVirtualKey, then checks that
 * Enter counts as the fullscreen toggle with Alt held and not without, matching the table's row
 * where Alt+Enter gives no byte.
 */
#include "host/win32/win32_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace nordax {
namespace {

struct VirtualKeyCase {
  unsigned vk;
  KeyModifiers held;
  // std::nullopt means no byte at all, which is not the same as a byte of 0: Alt+X expects 0,
  // Shift by itself expects std::nullopt.
  std::optional<uint8_t> byte;
};

// Windows' codes, as winuser.h numbers them, give the bytes the SDL window
// gives for the same keys.
TEST(Win32KeysTest, VirtualKeysGiveThePcBytes) {
  const KeyModifiers none{};
  const KeyModifiers shift{.shift = true};
  const KeyModifiers ctrl{.ctrl = true};
  const KeyModifiers alt{.alt = true};
  const KeyModifiers caps{.caps = true};
  // Shift and Caps Lock cancel out on a letter, so 'A' with both held expects 'a'; Ctrl+C expects
  // 3, C's place in the alphabet.
  const VirtualKeyCase cases[] = {
      {'A', none, 'a'},
      {'A', shift, 'A'},
      {'A', caps, 'A'},
      {'A', {.shift = true, .caps = true}, 'a'},
      {'C', ctrl, 3},
      {'X', alt, 0},
      {'1', none, '1'},
      {'1', shift, '!'},
      {0xBA, shift, ':'},
      {0xDE, none, '\''},
      {0xC0, shift, '~'},
      {0x0D, none, 13},
      {0x0D, alt, std::nullopt},
      {0x1B, none, 27},
      {0x08, none, 8},
      {0x09, none, 9},
      {0x20, none, ' '},
      {0x26, none, 0},
      {0x70, none, 0},
      {0x7B, none, 0},
      {0x2E, none, 0},
      {0x65, none, '5'},
      {0x6A, none, '*'},
      {0x6E, none, '.'},
      {0xE2, none, 0},
      {0x10, shift, std::nullopt},
      {0x11, ctrl, std::nullopt},
      {0x12, alt, std::nullopt},
      {0x14, none, std::nullopt},
      {0x90, none, std::nullopt},
      {0x2C, none, std::nullopt},
      {0x13, none, std::nullopt},
      {0x5B, none, std::nullopt},
  };
  for (const VirtualKeyCase& c : cases) {
    // The code prints in decimal, so a failure at 0xBA reads 186; the modifiers are not printed,
    // so the rows for 'A' all read 65.
    EXPECT_EQ(PcKeyOfVirtualKey(c.vk, c.held), c.byte) << "virtual key " << c.vk;
  }
  EXPECT_TRUE(IsVirtualFullscreenToggle(0x0D, alt));
  EXPECT_FALSE(IsVirtualFullscreenToggle(0x0D, none));
}

}  // namespace
}  // namespace nordax
