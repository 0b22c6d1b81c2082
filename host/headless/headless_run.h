#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/output/frame_sink.h"
#include "host/player/player.h"
#include "host/text/text_screen.h"
#include "nordax/core.h"

namespace nordax {

class InputLog;
class Keyboard;
class Progress;

// No window: the show on its own clock, stepped as fast as it goes; every
// frame to the sinks, keys from the keyboard (the console is the player's
// views: the progress line first, then the terminal). Each step is a safe
// point at which a stop signal ends the run (Stopped).
struct HeadlessRun {
  Keyboard& keyboard;
  std::vector<std::unique_ptr<FrameSink>> sinks;
  std::unique_ptr<Progress> progress;  // none: no progress line
  InputLog* inputs = nullptr;          // where each step's keys are logged, if anywhere
  // The text mode's screen, for the sinks' ticks in text mode; kept up by
  // the player once it is one of its views.
  TextScreen text{};
};

// Plays the show to its end and says how it ended. After the end (or an
// abort, which ends with 0 too) completes every output and puts each in its
// place (throws HostError when one fails); after an end for lack of memory
// keeps none of them.
Ending PlayHeadless(Player& player, HeadlessRun& run);

// The same in pieces, for a host that must give its event loop a turn now
// and then (node): one step of the show, false once it has ended; then the
// end.
bool StepHeadless(Player& player, HeadlessRun& run);
Ending FinishHeadless(Player& player, HeadlessRun& run);

}  // namespace nordax
