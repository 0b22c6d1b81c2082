#pragma once

#include <string>

namespace nordax {

// The documents made from the option table, so that none can fall behind it.

// What --help prints: of the native program, or of the one built for node.
enum class Program { kNative, kNode };
std::string UsageText(Program program = Program::kNative);

// The OPTIONS section of the manual page, in troff.
std::string ManualOptions();

// The README's table of options, in Markdown.
std::string ReadmeOptionsTable();

}  // namespace nordax
