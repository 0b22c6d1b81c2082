#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/player/player.h"
#include "host/text/text_screen.h"
#include "host/web/page_settings.h"
#include "nordax/core.h"

namespace nordax {

// The show in the page: each turn the page gives it (an animation frame, or
// at once while it runs ahead) steps the show to the ticks that have fallen
// due and hands the page the newest picture and the console's text. A page
// in the background is paused and goes on where it was. Between turns the
// show learns its timeline, so that the page's controls hold it, step it a
// frame on, and bring it to any frame of the acts to be seen.
class PagePlayer {
 public:
  explicit PagePlayer(const PageSettings& settings);
  ~PagePlayer();

  enum class Next { kAnimationFrame, kAtOnce, kNever };
  // One turn at the page's clock `now_ms`; says when the next should come.
  Next Turn(double now_ms, bool visible);

  // --- The page's controls.

  // Holds the show at the frame it shows; Play goes on from there in real time.
  void Hold();
  void Play(double now_ms);
  // Held at `frame` of the show with no key (kept within the acts to be seen).
  void Seek(uint64_t frame);
  // Held, one frame on (or, after the last frame, the show's ending).
  void NextFrame();
  void PreviousFrame();
  // From the start again, after the show ended.
  void PlayAgain();

 private:
  class PageConsole;

  Next RunAhead(double now_ms);
  Next PlayDue(double now_ms, bool visible);
  void LearnFor(double ms);
  void TellTimeline();
  void ShowPlayer();
  Tick Step();
  void ShowPicture();
  void ShowTextScreen();
  void ShowHeld();
  Next End();
  Next Refuse(const std::string& why);

  PageSettings settings_;
  std::unique_ptr<Player> player_;
  std::unique_ptr<PageConsole> console_;
  TextScreen text_;
  std::vector<uint32_t> textPixels_ =
      std::vector<uint32_t>(TextScreen::kWidth * TextScreen::kHeight);
  bool toldReading_ = false;
  Timeline timeline_;
  struct Frames {
    uint64_t first;
    uint64_t last;
  };
  std::optional<Frames> seekable_;  // once the timeline is learnt
  bool started_ = false;            // playing in real time
  bool held_ = false;               // by ?stop= or the controls
  bool ended_ = false;              // and told so
};

}  // namespace nordax
