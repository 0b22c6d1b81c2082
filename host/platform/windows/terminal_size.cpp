#include <io.h>
#include <windows.h>

#include "host/platform/terminal.h"

namespace nordax {

bool IsTerminal(std::FILE* out) {
  return _isatty(_fileno(out)) != 0;
}

size_t TerminalColumns(std::FILE* out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
  if (GetConsoleScreenBufferInfo(console, &info) != 0) {
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return static_cast<size_t>(columns);
  }
  return 80;
}

size_t TerminalRows(std::FILE* out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
  if (GetConsoleScreenBufferInfo(console, &info) != 0) {
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (rows > 0) return static_cast<size_t>(rows);
  }
  return 25;
}

}  // namespace nordax
