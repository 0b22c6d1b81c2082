// nordax under node: the headless program, built for WebAssembly. It takes
// the native program's command line; there is no window, no terminal
// keyboard, and no pictures or videos to record. The show is played in
// turns of a few milliseconds, so that node's event loop can take a stop
// signal in between (host/web/node_turns.h): the run then ends as the
// native one does, its outputs removed.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_without_show.h"
#include "app/options.h"
#include "app/run_failure.h"
#include "host/headless/headless_run.h"
#include "host/headless/outputs.h"
#include "host/host_error.h"
#include "host/output/frame_sink.h"
#include "host/output/progress.h"
#include "host/platform/signals.h"
#include "host/platform/terminal.h"
#include "host/terminal/text_console.h"
#include "host/text/message.h"
#include "host/web/node_terminal.h"
#include "host/web/node_turns.h"
#include "nordax/core.h"

namespace nordax {
namespace {

// A turn plays this long before it hands node its event loop back.
constexpr double kTurnMs = 20;

// What the native program would open a window or a recording for.
void RefuseWhatNodeCannotDo(const Options& o) {
  if (!o.record.empty()) {
    throw HostError("this build records no pictures or videos (--record); the native program does");
  }
  if (!o.headless) {
    throw HostError(
        "there is no window under node; play it with --headless, or write --checksums FILE");
  }
}

// The run from turn to turn.
struct NodeRun {
  explicit NodeRun(const Options& o)
      : options(o),
        console(stdout, NodeIsTerminal(1)),
        keyboard(-1),  // no keys: standard input is never read
        run{keyboard, MakeSinks(OutputsOf(o)), nullptr},
        player({.show = OutputsOf(o).show}) {
    if (!o.checksums.empty() && NodeIsTerminal(2)) {
      run.progress = std::make_unique<Progress>(stderr, o.show.fps, o.acts);
      player.AddConsole(*run.progress);
    }
    player.AddConsole(console);
  }

  Options options;
  TextConsole console;
  Keyboard keyboard;
  HeadlessRun run;
  Player player;
};

std::unique_ptr<NodeRun> g_run;

// Ends the program with `code` once the run, and so every output it did not
// complete, is gone.
[[noreturn]] void End(int code) {
  g_run.reset();
  ExitNode(code);
}

// Plays the show for a turn; then node's event loop, or the end. Whatever
// ends the run ends it here, as in the native program.
void Turn() {
  const bool outputs = !g_run->options.record.empty() || !g_run->options.checksums.empty();
  try {
    const double until = emscripten_get_now() + kTurnMs;
    while (emscripten_get_now() < until) {
      if (!StepHeadless(g_run->player, g_run->run)) {
        const Ending ending = FinishHeadless(g_run->player, g_run->run);
        ReportEnd(ending, outputs);
        End(ExitCodeOf(ending));
      }
    }
    return;
  } catch (...) {
    End(ExitCodeOfFailure("playing the show"));
  }
}

int Main(const std::vector<std::string_view>& args) {
  const ParsedOptions parsed = ParseOptions(args);
  if (const std::optional<int> answered =
          AnswerWithoutShow(parsed, NORDAX_VERSION, Program::kNode)) {
    return *answered;
  }
  const Options& o = *parsed.options;
  // Before the outputs are made: a stop signal from here on removes them.
  CatchNodeStopSignals();
  try {
    RefuseWhatNodeCannotDo(o);
    g_run = std::make_unique<NodeRun>(o);
  } catch (...) {
    return ExitCodeOfFailure("starting");
  }
  TakeNodeTurns(Turn);
}

}  // namespace
}  // namespace nordax

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return nordax::Main(args);
}
