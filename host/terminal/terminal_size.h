#pragma once

#include <cstddef>
#include <cstdio>

namespace nordax {

// Whether `out` is a terminal (a console on Windows), and how many columns
// it has (80 where it does not say).
bool IsTerminal(std::FILE* out);
size_t TerminalColumns(std::FILE* out);

}  // namespace nordax
