// The keyboard of the WebAssembly builds: there is no terminal to read, so
// the keyboard is its buffer alone and its input has always ended. (The
// terminal's keyboard, terminal_input.cpp, polls standard input, which
// node's file system cannot do.)
#include "host/terminal/terminal_input.h"

namespace nordax {

bool Keyboard::KeyWaiting() {
  return !buffer_.empty();
}

std::optional<uint8_t> Keyboard::WaitKey() {
  if (buffer_.empty()) return std::nullopt;
  const uint8_t key = buffer_.front();
  buffer_.pop_front();
  return key;
}

}  // namespace nordax
