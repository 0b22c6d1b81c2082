#pragma once

#include <functional>
#include <span>
#include <utility>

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

// A view that hears only of the mode sets: what a host does when the
// adapter changes between text mode and graphics.
class ModeSetView : public ConsoleView {
 public:
  explicit ModeSetView(std::function<void(bool graphics)> onModeSet)
      : onModeSet_(std::move(onModeSet)) {}
  void Apply(std::span<const ConsoleEvent> events) override {
    for (const ConsoleEvent& e : events) {
      if (e.kind == ConsoleEvent::Kind::kModeSet) onModeSet_(e.graphics);
    }
  }

 private:
  std::function<void(bool graphics)> onModeSet_;
};

}  // namespace nordax
