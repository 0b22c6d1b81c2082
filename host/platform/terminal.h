#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

namespace nordax {

// While it lives, a terminal on standard input gives each key at once and
// without echo; when it ends, the terminal's mode is put back as found. While
// the process is stopped (Ctrl+Z) the terminal has its own mode, and the
// show's mode comes back when it continues. A process in the background never
// sets the terminal's mode.
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

 private:
  bool active_ = false;  // standard input is a terminal
};

// For a way out that cannot unwind (the display's connection lost): the
// terminal's mode as found, at once. Async-signal-safe.
void RestoreTerminalAtOnce();

// The keyboard buffer: keys pushed by a window, then the bytes of standard
// input. The end of standard input means no more keys.
class Keyboard {
 public:
  explicit Keyboard(int fd) : fd_(fd) {}

  void Push(uint8_t key) { buffer_.push_back(key); }
  // Every key there is now, taken out of the buffer.
  std::string TakeKeys();
  // Waits until a key comes or input ends, at most timeout_ms (-1: no
  // limit). Throws Stopped when a stop signal comes while it waits.
  void WaitForKey(int timeout_ms = -1);
  bool ended() const { return ended_; }

 private:
  void Poll(int timeout_ms);

  int fd_;
  bool ended_ = false;
  std::deque<uint8_t> buffer_;
};

// A closed standard stream would hand its number to the first file opened,
// so each is opened on the null device. True when standard output was
// closed: the console's text would be lost, and the show then fails as on
// a full disk.
bool KeepStandardStreamsOpen();

// Whether `out` is a terminal (a console on Windows), and how many columns
// it has (80 where it does not say).
bool IsTerminal(std::FILE* out);
size_t TerminalColumns(std::FILE* out);
// Its rows (25 where it does not say).
size_t TerminalRows(std::FILE* out);

// While a session draws pictures in the terminal's cells: the cursor hidden
// whenever the show's mode is on, shown whenever the terminal is the
// shell's (stopped by Ctrl+Z, and at the end).
void HideCursorInShowMode(bool hide);
// How often the program was continued after a stop: the terminal's screen
// was the shell's meanwhile, and is to be drawn anew.
uint64_t TerminalContinuations();

}  // namespace nordax
