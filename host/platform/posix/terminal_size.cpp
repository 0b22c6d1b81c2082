#include "host/platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace nordax {
namespace {

// The terminal's size as it says it; zeros where `out` is none.
winsize SizeOf(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) != 0) size = {};
  return size;
}

}  // namespace

bool IsTerminal(std::FILE* out) {
  return isatty(fileno(out)) != 0;
}

size_t TerminalColumns(std::FILE* out) {
  const winsize size = SizeOf(out);
  return size.ws_col > 0 ? size.ws_col : 80;
}

size_t TerminalRows(std::FILE* out) {
  const winsize size = SizeOf(out);
  return size.ws_row > 0 ? size.ws_row : 25;
}

}  // namespace nordax
