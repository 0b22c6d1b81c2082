// The keyboard of the WebAssembly builds: there is no terminal to read, so
// the keyboard is its buffer alone and its input has always ended. (The
// terminal's keyboard, terminal_input.cpp, polls standard input, which
// node's file system cannot do.)
#include "host/platform/terminal.h"

namespace nordax {

std::string Keyboard::TakeKeys() {
  std::string keys(buffer_.begin(), buffer_.end());
  buffer_.clear();
  ended_ = true;
  return keys;
}

void Keyboard::WaitForKey(int /*timeout_ms*/) {
  ended_ = true;
}

}  // namespace nordax
