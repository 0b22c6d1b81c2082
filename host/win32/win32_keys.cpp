#include "host/win32/win32_keys.h"

namespace nordax {
namespace {

// Windows' virtual-key codes (winuser.h).
enum : unsigned {
  kBack = 0x08,
  kTab = 0x09,
  kReturn = 0x0D,
  kEscape = 0x1B,
  kSpace = 0x20,
  kPageUp = 0x21,
  kPageDown = 0x22,
  kEnd = 0x23,
  kHome = 0x24,
  kLeft = 0x25,
  kDown = 0x28,
  kInsert = 0x2D,
  kDelete = 0x2E,
  kNumpad0 = 0x60,
  kNumpad9 = 0x69,
  kMultiply = 0x6A,
  kAdd = 0x6B,
  kSubtract = 0x6D,
  kDecimal = 0x6E,
  kDivide = 0x6F,
  kF1 = 0x70,
  kF12 = 0x7B,
  kOem102 = 0xE2,  // the key beside left Shift on keyboards outside the US
};

// The US layout's symbol keys, VK_OEM_*, by their unshifted character.
char OemSymbol(unsigned vk) {
  switch (vk) {
    case 0xBA:
      return ';';
    case 0xBB:
      return '=';
    case 0xBC:
      return ',';
    case 0xBD:
      return '-';
    case 0xBE:
      return '.';
    case 0xBF:
      return '/';
    case 0xC0:
      return '`';
    case 0xDB:
      return '[';
    case 0xDC:
      return '\\';
    case 0xDD:
      return ']';
    case 0xDE:
      return '\'';
    default:
      return 0;
  }
}

std::optional<uint8_t> Keypad(unsigned vk) {
  // Windows gives VK_NUMPAD0..9 and VK_DECIMAL only while Num Lock is on;
  // otherwise the keys come as the arrows and the like.
  if (vk >= kNumpad0 && vk <= kNumpad9) return static_cast<uint8_t>('0' + (vk - kNumpad0));
  switch (vk) {
    case kMultiply:
      return '*';
    case kAdd:
      return '+';
    case kSubtract:
      return '-';
    case kDecimal:
      return '.';
    case kDivide:
      return '/';
    default:
      return std::nullopt;
  }
}

}  // namespace

bool IsVirtualFullscreenToggle(unsigned virtual_key, KeyModifiers held) {
  return virtual_key == kReturn && held.alt;
}

std::optional<uint8_t> PcKeyOfVirtualKey(unsigned vk, KeyModifiers held) {
  if (IsVirtualFullscreenToggle(vk, held)) return std::nullopt;
  switch (vk) {
    case kReturn:
      return 13;
    case kEscape:
      return 27;
    case kBack:
      return 8;
    case kTab:
      return 9;
    case kSpace:
      return ' ';
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z') return LetterByte(static_cast<char>(vk - 'A' + 'a'), held);
  if (vk >= '0' && vk <= '9') return SymbolByte(static_cast<char>(vk), held);
  if (const char c = OemSymbol(vk); c != 0) return SymbolByte(c, held);
  if (const auto pad = Keypad(vk)) return pad;
  if ((vk >= kPageUp && vk <= kDown) || vk == kInsert || vk == kDelete || vk == kHome ||
      vk == kEnd || (vk >= kF1 && vk <= kF12) || vk == kOem102) {
    return 0;
  }
  return std::nullopt;
}

}  // namespace nordax
