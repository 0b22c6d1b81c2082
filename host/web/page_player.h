#pragma once

#include <optional>
#include <string>

#include "host/player/tick_pacer.h"
#include "host/web/page_settings.h"
#include "nordax/core.h"

namespace nordax {

// The show in the page: each turn the page gives it (an animation frame, or
// at once while it runs ahead) steps the show to the ticks that have fallen
// due and hands the page the newest picture and the console's text. A page
// in the background is paused and goes on where it was.
class PagePlayer {
 public:
  explicit PagePlayer(const PageSettings& settings);

  enum class Next { kAnimationFrame, kAtOnce, kNever };
  // One turn at the page's clock `now_ms`; says when the next should come.
  Next Turn(double now_ms, bool visible);

 private:
  Next RunAhead(double now_ms);
  Next Play(double now_ms, bool visible);
  void Step(uint64_t elapsed_us = 0);
  void ShowConsole();
  void ShowPicture();
  Next End();
  Next Refuse(const std::string& why);

  PageSettings settings_;
  Core core_;
  uint32_t period_us_;
  bool running_ahead_;
  std::optional<TickPacer> pacer_;  // once it plays in real time
  uint64_t next_tick_us_ = 0;
  uint64_t shown_pixels_ = 0;
  uint64_t shown_palette_ = 0;
  bool shown_ = false;
};

}  // namespace nordax
