#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace nordax {

class TextConsole;

// While it lives, a terminal on standard input gives each key at once and
// without echo. The terminal is put back when it ends, at exit, and on
// SIGINT and SIGTERM (which then end the program with 130 and 143).
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
};

// The keyboard buffer: keys pushed by a window, then the bytes of standard
// input. The end of standard input means no more keys.
class Keyboard {
 public:
  explicit Keyboard(int fd) : fd_(fd) {}

  void Push(uint8_t key) { buffer_.push_back(key); }
  bool KeyWaiting();
  // The next key, waiting for one; nothing once input has ended.
  std::optional<uint8_t> WaitKey();

 private:
  void Poll(int timeout_ms);

  int fd_;
  bool ended_ = false;
  std::deque<uint8_t> buffer_;
};

// Takes keys until Enter, echoing printable ones and erasing one on Backspace.
void ReadLine(Keyboard& keyboard, TextConsole& console);

}  // namespace nordax
