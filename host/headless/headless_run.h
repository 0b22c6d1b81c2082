#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/output/frame_sink.h"
#include "nordax/core.h"

namespace nordax {

class InputLog;
class Keyboard;
class Progress;
class TextConsole;

// No window: the show on its own clock, stepped as fast as it goes; every
// frame to the sinks, the console on the terminal, keys from the keyboard.
// Each step is a safe point at which a stop signal ends the run (Stopped).
struct HeadlessRun {
  TextConsole& console;
  Keyboard& keyboard;
  std::vector<std::unique_ptr<FrameSink>> sinks;
  std::unique_ptr<Progress> progress;  // none: no progress line
  InputLog* inputs = nullptr;          // where each step's keys are logged, if anywhere
};

// Plays the show to its end and returns its exit code. After the end (or an
// abort by a key, which ends with 0 too) completes every output and puts
// each in its place (throws HostError when one fails); after an end for lack
// of memory (203) keeps none of them.
int PlayHeadless(Core& core, HeadlessRun& run);

// The same in pieces, for a host that must give its event loop a turn now
// and then (node): one step of the show, false once it has ended; then the
// end, which returns the exit code.
bool StepHeadless(Core& core, HeadlessRun& run);
int FinishHeadless(Core& core, HeadlessRun& run);

}  // namespace nordax
