/*
 * Turns a key and its held modifiers into a keyboard byte: letters by arithmetic, symbols by
 * matching positions in two strings.
 */
#include "host/desktop/pc_keys.h"

#include <string_view>

namespace nordax {
namespace {

// Shifted characters of the US layout, the PC's own.
constexpr std::string_view kPlain = "`1234567890-=[]\\;',./";
// Must keep kPlain's order and length: '2' at index 2 becomes '@'.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";

}  // namespace

uint8_t LetterByte(char letter, KeyModifiers held) {
  const auto index = static_cast<uint8_t>(letter - 'a');
  if (held.alt) return 0;
  if (held.ctrl) return static_cast<uint8_t>(index + 1);
  const bool upper = held.shift != held.caps;
  return static_cast<uint8_t>((upper ? 'A' : 'a') + index);
}

bool IsSymbolKey(char c) {
  return c != 0 && kPlain.find(c) != std::string_view::npos;
}

// Needs IsSymbolKey(c) to hold: for other characters find gives npos, which would index far past
// kShifted.
uint8_t SymbolByte(char c, KeyModifiers held) {
  if (held.alt || held.ctrl) return 0;
  if (!held.shift) return static_cast<uint8_t>(c);
  return static_cast<uint8_t>(kShifted[kPlain.find(c)]);
}

}  // namespace nordax
