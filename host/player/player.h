#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/player/console_view.h"
#include "host/player/picture_changes.h"
#include "host/player/tick_pacer.h"
#include "nordax/core.h"

namespace nordax {

// How a host plays the show.
struct PlaySettings {
  Settings show;
  // Where the show is seen: run ahead to from the start on the show's own
  // clock, unseen, up to the first frame of acts.first; after the last frame
  // of acts.last the show goes straight to its ending.
  std::optional<ActRange> seen = std::nullopt;
  // Run ahead to this frame and hold it there (the page's ?stop=).
  std::optional<uint64_t> holdFrame = std::nullopt;
};

// What every host does with the core: steps it, hands what its console did
// to every view of it, runs it ahead unseen to where it is to be seen, paces
// it against real time, and says when its picture changed. The desktop, the
// page, the libretro core and the headless program are each a loop over one.
class Player {
 public:
  // Throws std::invalid_argument for settings the show cannot be played at.
  explicit Player(const PlaySettings& settings);

  const PlaySettings& settings() const { return settings_; }
  Core& core() { return core_; }
  const Core& core() const { return core_; }

  // Every step's console events go to `view` too, from the next step on.
  void AddConsole(ConsoleView& view) { consoles_.push_back(&view); }

  // One step with these keys (see Core::Step). Past the last act to be seen,
  // the show goes on to its ending.
  Tick Step(const StepInput& input = {});

  // --- Running ahead: the virtual clock as fast as it goes, nothing shown.

  bool runningAhead() const { return runningAhead_; }
  // Steps while `more()` says so, until the show is where it is to be seen
  // (or held); false while it is not yet there. The show may end, or stop
  // to read a line, on the way.
  bool RunAhead(const std::function<bool()>& more);
  // Held at holdFrame: the frame reached.
  bool held() const { return held_; }
  // Why holdFrame cannot be held: the show ended before it, or it lies
  // outside the acts to be seen. Empty while it can be.
  const std::string& holdProblem() const { return holdProblem_; }

  // --- Real time: each tick falls due on the host's monotonic clock.

  // The show's time now falls due at `now_us`.
  void StartRealTime(uint64_t now_us);
  bool TickDue(uint64_t now_us) const;
  uint64_t NextTickDueAt() const;
  // After a step: a host that fell far behind forgets the lag, so the show
  // slows down instead of racing to catch up.
  void ForgetLag(uint64_t now_us);
  // A host that cannot show the show (a page in the background, the Pause
  // key) holds it; it goes on from where it was.
  void Pause(uint64_t now_us);
  void Resume(uint64_t now_us);
  bool paused() const;

  // --- The show as data.

  // Loads a state (see Core::LoadState) and shows it: every view is told
  // the console as it is, and the next picture taken counts as changed. A
  // host that plays in real time starts it again from the show's new time.
  std::string LoadState(std::span<const uint8_t> state);
  // Brings the show to `frame` of the show with no key, shown as a load is.
  bool Seek(Timeline& timeline, uint64_t frame);

  // --- What to show.

  // The picture, when the adapter is in graphics mode and shows another
  // than when it was last taken.
  std::optional<Picture> TakeChangedPicture();
  // The next picture taken counts as changed (a new window shows it).
  void ShowPictureAgain() { changes_.Forget(); }

  // What the monitor shows that a host has not drawn: in graphics mode the
  // picture when it changed; in text mode whether the text screen did (its
  // views were told something since it was last taken). Drawing one mode
  // draws over the other, so each counts as changed when its mode is back.
  struct MonitorChange {
    std::optional<Picture> picture;
    bool text = false;
  };
  MonitorChange TakeMonitorChange();
  // Either mode's screen counts as changed (a new window shows it).
  void ShowMonitorAgain();

 private:
  void ReachedFrame(const Tick& tick);
  void ShowLoaded();

  PlaySettings settings_;
  Core core_;
  std::vector<ConsoleView*> consoles_;
  bool runningAhead_;
  bool held_ = false;
  std::string holdProblem_;
  std::optional<TickPacer> pacer_;
  PictureChanges changes_;
  uint64_t consoleVersion_ = 0;  // moves on whenever the views are told something
  uint64_t textTaken_ = 0;       // the version the text screen was taken at, + 1; 0: not taken
};

}  // namespace nordax
