#pragma once

#include <string_view>

namespace nordax {

struct Show;

// Thrown to end the program from wherever the show is; RunShow catches it
// and returns the code. Nothing of the show runs after it.
struct ProgramEnd {
  int code;
};

[[noreturn]] void EndProgram(int code);

// Why the show is aborted: a key ends with 0; a lack of memory is a failure
// and ends with 203 after the same message and line read.
enum class AbortCause { kKey, kNoMemory, kBufferMissing };

constexpr int kExitNoMemory = 203;
constexpr std::string_view kAbortMessage = "Inge minne/programmet avbr\x94ts.";

[[noreturn]] void AbortShow(Show& show, AbortCause cause);

// If a key is waiting, abort; the key stays in the buffer.
void KeyTest(Show& show);

}  // namespace nordax
