#pragma once

namespace nordax {

// Whether the descriptor is a terminal, as node sees it. Under node's file
// system every descriptor claims to be one to isatty().
bool NodeIsTerminal(int fd);

}  // namespace nordax
