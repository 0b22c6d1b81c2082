// What the keyboard does whatever its input: Poll, in posix/ or windows/
// terminal_input.cpp, reads what the system has.
#include <string>

#include "host/platform/terminal.h"

namespace nordax {

std::string Keyboard::TakeKeys() {
  Poll(0);
  std::string keys(buffer_.begin(), buffer_.end());
  buffer_.clear();
  return keys;
}

void Keyboard::WaitForKey(int timeout_ms) {
  if (buffer_.empty()) Poll(timeout_ms);
}

}  // namespace nordax
