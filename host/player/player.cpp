/*
 * Drives the core step by step and keeps what a host needs around it: the console views, the
 * pacing and what was last shown. RunAhead repeats Step until ReachedFrame finds the place to be
 * seen; only after that does Step cut to the ending past the last act. The pacing calls do nothing
 * until StartRealTime has made the pacer. LoadState and Seek both finish in ShowLoaded, so views
 * and picture start afresh.
 */
#include "host/player/player.h"

#include <string>

namespace nordax {

Player::Player(const PlaySettings& settings)
    : settings_(settings),
      core_(settings.show),
      runningAhead_(settings.seen.has_value() || settings.holdFrame.has_value()) {}

Tick Player::Step(const StepInput& input) {
  const Tick tick = core_.Step(input);
  const auto events = core_.console();
  if (!events.empty()) {
    for (ConsoleView* view : consoles_) view->Apply(events);
    ++consoleVersion_;
  }
  // Not while running ahead: a frame to hold that lies past the acts must still be reached, so
  // that ReachedFrame can say why it is refused.
  if (tick.frame && !runningAhead_ && settings_.seen && settings_.seen->Past(tick.act)) {
    // The frame that came after the acts is never shown: the ending's text
    // mode is next.
    changes_.Changed(core_.picture());
    core_.SkipToEnding();
  }
  return tick;
}

bool Player::RunAhead(const std::function<bool()>& more) {
  while (runningAhead_ && core_.state() == RunState::kRunning && more()) {
    const Tick tick = Step();
    if (tick.frame) ReachedFrame(tick);
  }
  if (runningAhead_ && core_.state() == RunState::kEnded && settings_.holdFrame) {
    runningAhead_ = false;
    holdProblem_ = "the show has frames 0 to " + std::to_string(core_.frames() - 1) +
                   ", so none is frame " + std::to_string(*settings_.holdFrame);
  }
  // Stays false when the show ends before the acts to be seen and no frame was to be held, so a
  // loop on this has to look at the core's state too.
  return !runningAhead_;
}

// The frame to hold, or the first one to be seen, ends the run ahead.
void Player::ReachedFrame(const Tick& tick) {
  if (settings_.holdFrame) {
    if (tick.number != *settings_.holdFrame) return;
    runningAhead_ = false;
    const std::optional<ActRange>& seen = settings_.seen;
    if (seen && (tick.act < seen->first || seen->Past(tick.act))) {
      holdProblem_ = "frame " + std::to_string(tick.number) + " is in act " +
                     std::to_string(tick.act) + ", " +
                     (tick.act < seen->first ? "before" : "after") + " the acts to be seen";
      return;
    }
    held_ = true;
    return;
  }
  // Without a frame to hold, `seen` is set: the constructor starts a run ahead only for one of the
  // two.
  if (tick.act >= settings_.seen->first) runningAhead_ = false;
}

void Player::StartRealTime(uint64_t now_us) {
  // Replaces any earlier pacer, and a pause with it.
  pacer_.emplace(now_us, core_.timeUs());
}

bool Player::TickDue(uint64_t now_us) const {
  return pacer_ && pacer_->Due(core_.nextTickUs(), now_us);
}

uint64_t Player::NextTickDueAt() const {
  return pacer_ ? pacer_->DueAt(core_.nextTickUs()) : 0;
}

void Player::ForgetLag(uint64_t now_us) {
  if (pacer_) pacer_->ForgetLag(core_.nextTickUs(), now_us);
}

void Player::Pause(uint64_t now_us) {
  if (pacer_) pacer_->Pause(now_us);
}

void Player::Resume(uint64_t now_us) {
  if (pacer_) pacer_->Resume(now_us);
}

bool Player::paused() const {
  return pacer_ && pacer_->paused();
}

std::string Player::LoadState(std::span<const uint8_t> state) {
  std::string problem = core_.LoadState(state);
  // On a problem the run ahead, the hold and the views are left as they were.
  if (problem.empty()) ShowLoaded();
  return problem;
}

bool Player::Seek(Timeline& timeline, uint64_t frame) {
  if (!timeline.Seek(core_, frame)) return false;
  ShowLoaded();
  return true;
}

// A show loaded is where it is to be seen: no run ahead is left to make.
void Player::ShowLoaded() {
  runningAhead_ = false;
  held_ = false;
  holdProblem_.clear();
  for (ConsoleView* view : consoles_) view->Apply(core_.console());
  ++consoleVersion_;
  changes_.Forget();
}

std::optional<Picture> Player::TakeChangedPicture() {
  if (!core_.graphics()) return std::nullopt;
  const Picture picture = core_.picture();
  if (!changes_.Changed(picture)) return std::nullopt;
  return picture;
}

Player::MonitorChange Player::TakeMonitorChange() {
  if (core_.graphics()) {
    textTaken_ = 0;
    return {TakeChangedPicture()};
  }
  // The + 1 keeps 0 free for "not taken": at version 0 the first call compares 0 with 1 and
  // reports the text, the second 1 with 1 and reports nothing.
  if (textTaken_ == consoleVersion_ + 1) return {};
  textTaken_ = consoleVersion_ + 1;
  changes_.Forget();
  return {std::nullopt, true};
}

void Player::ShowMonitorAgain() {
  changes_.Forget();
  textTaken_ = 0;
}

}  // namespace nordax
