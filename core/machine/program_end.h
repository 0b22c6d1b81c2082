#pragma once

namespace nordax {

// Thrown to end the program from wherever the show is; RunShow catches it
// and returns the code. Nothing of the show runs after it.
struct ProgramEnd {
  int code;
};

[[noreturn]] inline void EndProgram(int code) {
  throw ProgramEnd{code};
}

// A work buffer could not be had.
constexpr int kExitNoMemory = 203;

}  // namespace nordax
