#pragma once

#include <string>
#include <string_view>

#include "nordax/core.h"

namespace nordax {

// `text` with everything that could move the cursor or drive a terminal
// written out: \n, \r and \t as such, other control characters and bytes
// that are not UTF-8 as \xNN, the C1 controls as \u0080 to \u009f. So a
// message that echoes a name is always one line.
std::string Printable(std::string_view text);

// "nordax: " and the message, made printable, as one line on standard error.
void PrintError(std::string_view message);

// What the show's end says on standard error, when it needs a word: the
// reason for an end for lack of memory, empty for the others.
std::string_view EndMessage(Ending ending);
// Prints EndMessage(ending), if any, as PrintError does, and that the
// outputs asked for were not kept.
void ReportEnd(Ending ending, bool had_outputs = false);

// `text` on standard output, whole and flushed: 0, or after a message the
// exit code of a host failure.
int PrintOut(const std::string& text);

}  // namespace nordax
