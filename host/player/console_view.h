#pragma once

#include <span>

#include "nordax/core.h"

namespace nordax {

// What shows the show's text console: a terminal, a text screen drawn in a
// window or by a frontend, the page. Each takes what the console did in a
// step, in order.
class ConsoleView {
 public:
  virtual ~ConsoleView() = default;
  virtual void Apply(std::span<const ConsoleEvent> events) = 0;
};

}  // namespace nordax
