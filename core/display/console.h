#pragma once

#include <string_view>

namespace nordax {

struct Stage;

// One line of code page 437 text and a line end on the console, in the
// colour of register 7.
void WriteLine(Stage& stage, std::string_view cp437);

}  // namespace nordax
