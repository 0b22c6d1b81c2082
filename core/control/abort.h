#pragma once

#include <string_view>

#include "machine/program_end.h"

namespace nordax {

struct Stage;

// Why the show is aborted: a key ends with 0; a lack of memory is a failure
// and ends with 203 after the same message and line read.
enum class AbortCause { kKey, kNoMemory, kBufferMissing };

constexpr std::string_view kAbortMessage = "Inge minne/programmet avbr\x94ts.";

// Text mode, the message, one line read, then the end of the program.
[[noreturn]] void AbortShow(Stage& stage, AbortCause cause);

// If a key is waiting, abort; the key stays in the buffer.
void KeyTest(Stage& stage);

}  // namespace nordax
