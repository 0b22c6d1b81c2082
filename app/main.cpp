// nordax: plays the show in a window, or headless into checksums and pictures.
#include <cstdio>
#include <cstdlib>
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
#ifdef NORDAX_DESKTOP
#include "host/desktop/desktop_host.h"
#include "host/desktop/window_system.h"
#endif
#include "host/headless/headless_run.h"
#include "host/headless/input_replay.h"
#include "host/headless/outputs.h"
#include "host/host_error.h"
#include "host/output/frame_sink.h"
#include "host/output/progress.h"
#include "host/platform/environment.h"
#include "host/platform/signals.h"
#include "host/platform/terminal.h"
#include "host/terminal/cell_picture.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/text_console.h"
#include "host/text/message.h"
#include "nordax/core.h"

// The program with its arguments (UTF-8), from main or Windows' wmain.
int RunNordax(const std::vector<std::string>& arguments);

namespace nordax {
namespace {

bool g_output_closed = false;

TextConsole Console() {
  TextConsole console(stdout, IsTerminal(stdout));
  if (g_output_closed) console.Closed();
  return console;
}

// The window's and the terminal's show: the virtual clock from the start
// time up to the acts asked for; otherwise the real clock from the local
// time of day.
PlaySettings RealClockPlay(const Options& o) {
  PlaySettings play{.show = o.show};
  if (o.actsGiven) {
    play.seen = o.acts;
  } else {
    play.show.startTimeUs = LocalTimeOfDayUs();
  }
  return play;
}

// `doing` names the stage reached, for a message should memory run out.
// The keys the run has are kept, so that the show can be played again as
// it was (a video in parts).
Ending RunHeadless(const Options& o, const char*& doing) {
  doing = "opening the outputs";
  const auto inputs = std::make_shared<InputLog>();
  OutputRequest outputs = OutputsOf(o);
  outputs.replay = std::make_shared<InputReplay>(outputs.show, inputs);
  auto sinks = MakeSinks(outputs);
  TerminalSession terminal;
  TextConsole console = Console();
  Keyboard keyboard(STDIN_FILENO);
  HeadlessRun run{keyboard, std::move(sinks), nullptr, inputs.get()};
  Player player({.show = outputs.show});
  player.AddConsole(run.text);
  if (!o.record.empty() || !o.checksums.empty()) {
    run.progress = std::make_unique<Progress>(stderr, o.show.fps, o.acts);
    player.AddConsole(*run.progress);
  }
  player.AddConsole(console);
  doing = "playing the show";
  return PlayHeadless(player, run);
}

// The window's display is opened before the terminal is touched, so a
// missing display ends the program with the terminal as it was.
Ending RunDesktop(const Options& o, const char*& doing) {
#ifdef NORDAX_DESKTOP
  doing = "opening the window";
  TextConsole console = Console();
  Keyboard keyboard(STDIN_FILENO);
  WindowSettings window{.play = RealClockPlay(o),
                        .scale = o.scale,
                        .fullscreen = o.fullscreen,
                        // Started by a double click, the console closes with the program: the
                        // window keeps the last screen as --hold does.
                        .hold = o.hold || StartedOnOwnConsole(),
                        .pictures = {}};
  // Started from the desktop, pictures go where a desktop keeps them, in a
  // folder of their own; from a terminal, into the folder it was started in.
  if (StartedFromTheDesktop() && !PicturesFolder().empty()) {
    window.pictures = PicturesFolder() + "/nordax";
  }
  DesktopHost host(window, StartWindowSystem(), console, keyboard);
  TerminalSession terminal;
  doing = "playing the show";
  return host.Play();
#else
  (void)o;
  (void)doing;
  throw HostError("this nordax is built without the window (NORDAX_DESKTOP=OFF): use --headless");
#endif
}

// The terminal as the monitor: the window's clock and keys, the pictures in
// the terminal's cells.
Ending RunTerminal(const Options& o, const char*& doing) {
  doing = "playing the show in the terminal";
  TextConsole console = Console();
  Keyboard keyboard(STDIN_FILENO);
  const ColourDepth depth = TerminalColourDepth(std::getenv("TERM"), std::getenv("COLORTERM"));
  TerminalSession terminal;
  TerminalHost host(RealClockPlay(o), depth, stdout, console, keyboard);
  return host.Play();
}

// Plain nordax with no display to open a window on, but a terminal that
// draws colours: the terminal is the monitor.
bool PlaysInTheTerminal(const Options& o) {
  if (o.terminal) return true;
  if (o.headless || DisplayNamed() || !IsTerminal(stdout)) return false;
  if (o.fullscreen || o.hold || o.scale != 0 || o.show.uncapped) return false;
  return TerminalColourDepth(std::getenv("TERM"), std::getenv("COLORTERM")) != ColourDepth::kNone;
}

Ending Run(const Options& o, const char*& doing) {
  if (o.headless) return RunHeadless(o, doing);
  if (PlaysInTheTerminal(o)) return RunTerminal(o, doing);
  return RunDesktop(o, doing);
}

int Main(const std::vector<std::string_view>& args) {
  CatchStopSignals();
  const ParsedOptions parsed = ParseOptions(args);
  if (const std::optional<int> answered = AnswerWithoutShow(parsed, NORDAX_VERSION)) {
    return *answered;
  }
  const Options& o = *parsed.options;
  const char* doing = "starting";
  // Whatever ends the run ends it here, after its outputs were completed or
  // removed, ffmpeg ended and the terminal put back on the way.
  try {
    const Ending ending = Run(o, doing);
    ReportEnd(ending, !o.record.empty() || !o.checksums.empty());
    return ExitCodeOf(ending);
  } catch (...) {
    return ExitCodeOfFailure(doing);
  }
}

}  // namespace
}  // namespace nordax

int RunNordax(const std::vector<std::string>& arguments) {
  nordax::g_output_closed = nordax::KeepStandardStreamsOpen();
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  return nordax::Main(args);
}

#ifndef _WIN32
int main(int argc, char** argv) {
  return RunNordax(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
