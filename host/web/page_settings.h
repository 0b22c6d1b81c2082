#pragma once

#include "host/player/player.h"

namespace nordax {

// How the page plays the show, from its address's query: the virtual clock
// from the start time asked for (?start=, ?acts=, ?stop=), otherwise the
// local time of day at the start; the acts to be seen, and the frame to hold.
struct PageSettings {
  PlaySettings play;
  bool virtualClock = false;
};

}  // namespace nordax
