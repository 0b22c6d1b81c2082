#pragma once

#include <string>
#include <string_view>

namespace nordax {

// Code page 437 text as UTF-8 (\xEF is the intersection sign, \x94 is o with
// diaeresis); bytes below 128 are ASCII.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace nordax
