#pragma once

#include <type_traits>

namespace nordax {

// std::bit_cast, which some standard libraries still lack (libc++ 13, as
// Debian's emscripten ships it) although their compilers have the builtin
// it rests on.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace nordax
