#include "host/platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace nordax {

bool IsTerminal(std::FILE* out) {
  return isatty(fileno(out)) != 0;
}

size_t TerminalColumns(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

size_t TerminalRows(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  return 25;
}

}  // namespace nordax
