#include "host/web/node_terminal.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, nordax_node_isatty, (int fd), { return require('tty').isatty(fd) ? 1 : 0; });
// clang-format on

namespace nordax {

bool NodeIsTerminal(int fd) {
  return nordax_node_isatty(fd) != 0;
}

}  // namespace nordax
