/*
 * Measures the part of a console that is in view, for laying out text, and falls back to 80 by 25
 * where the stream has no console behind it.
 */
#include <io.h>
#include <windows.h>

#include <optional>

#include "host/platform/terminal.h"

namespace nordax {
namespace {

// The part of the console's buffer its window shows, if `out` is a console.
std::optional<SMALL_RECT> ConsoleWindow(std::FILE* out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
  if (GetConsoleScreenBufferInfo(console, &info) == 0) return std::nullopt;
  return info.srWindow;
}

}  // namespace

bool IsTerminal(std::FILE* out) {
  // Also true for NUL, a character device, for which the sizes below are the fallbacks.
  return _isatty(_fileno(out)) != 0;
}

size_t TerminalColumns(std::FILE* out) {
  const std::optional<SMALL_RECT> window = ConsoleWindow(out);
  // Both edges are inclusive: Left 0 and Right 119 make 120 columns.
  const int columns = window ? window->Right - window->Left + 1 : 0;
  return columns > 0 ? static_cast<size_t>(columns) : 80;
}

size_t TerminalRows(std::FILE* out) {
  const std::optional<SMALL_RECT> window = ConsoleWindow(out);
  const int rows = window ? window->Bottom - window->Top + 1 : 0;
  return rows > 0 ? static_cast<size_t>(rows) : 25;
}

}  // namespace nordax
