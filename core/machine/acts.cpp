/*
 * Names acts by number and marks their start, logging the palette and counts when a log is set.
 */
#include "machine/acts.h"

#include <array>

#include "machine/stage.h"

namespace nordax {

std::string_view ActDescription(int act) {
  static constexpr std::array<std::string_view, kActCount> kWhat = {
      "fade-in",       "flow",        "title word", "word stands",   "rest",      "speed-up",
      "fast flow",     "white-out",   "fire",       "fountain",      "burn-down", "bouncing line",
      "closing flare", "dot ring",    "glow tail",  "credits panel", "warp in",   "warp hold",
      "warp out",      "still panel", "ripple",     "fade to black"};
  // Acts count from 1, so 22 reads entry 21; 0 and 23 give an empty text.
  if (act < 1 || act > kActCount) return "";
  return kWhat[static_cast<size_t>(act - 1)];
}

void BeginAct(Stage& stage, Act act) {
  stage.machine.act = act;
  Machine& m = stage.machine;
  // Copies, taken before the act's set-up can change either.
  if (m.actLog != nullptr) m.actLog->push_back({act, stage.adapter.dac, m.counts});
}

}  // namespace nordax
