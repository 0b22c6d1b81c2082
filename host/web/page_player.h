#pragma once

#include <memory>
#include <string>

#include "host/player/player.h"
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
  ~PagePlayer();

  enum class Next { kAnimationFrame, kAtOnce, kNever };
  // One turn at the page's clock `now_ms`; says when the next should come.
  Next Turn(double now_ms, bool visible);

 private:
  class PageConsole;

  Next RunAhead(double now_ms);
  Next Play(double now_ms, bool visible);
  Tick Step();
  void ShowPicture();
  Next End();
  Next Refuse(const std::string& why);

  PageSettings settings_;
  Player player_;
  std::unique_ptr<PageConsole> console_;
  bool started_ = false;  // playing in real time
};

}  // namespace nordax
