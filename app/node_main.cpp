// nordax under node: the headless program, built for WebAssembly. It takes
// the native program's command line; there is no window, no terminal
// keyboard, and no pictures or videos to record.
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/no_show_answer.h"
#include "app/options.h"
#include "host/headless/headless_run.h"
#include "host/host_error.h"
#include "host/output/frame_sink.h"
#include "host/output/progress.h"
#include "host/output/sinks.h"
#include "host/terminal/message.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"
#include "host/web/node_terminal.h"
#include "nordax/core.h"

namespace nordax {
namespace {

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

int RunHeadless(const Options& o) {
  std::vector<std::unique_ptr<FrameSink>> sinks = MakeSinks(OutputsOf(o));
  TextConsole console(stdout, NodeIsTerminal(1));
  Keyboard keyboard(-1);  // no keys: standard input is never read
  HeadlessRun run{console, keyboard, std::move(sinks), nullptr};
  if (!o.checksums.empty() && NodeIsTerminal(2)) {
    run.progress = std::make_unique<Progress>(stderr, o.fps, o.first_act, o.last_act);
  }
  Core core({.fps = o.fps, .startTimeUs = o.start_time_us});
  return PlayHeadless(core, run);
}

int Main(const std::vector<std::string_view>& args) {
  const ParsedOptions parsed = ParseOptions(args);
  if (const std::optional<int> answered = AnswerWithoutShow(parsed, NORDAX_VERSION)) {
    return *answered;
  }
  const Options& o = *parsed.options;
  try {
    RefuseWhatNodeCannotDo(o);
    const int code = RunHeadless(o);
    ReportEnd(code, !o.record.empty() || !o.checksums.empty());
    return code;
  } catch (const std::bad_alloc&) {
    PrintError("out of memory");
  } catch (const std::exception& e) {
    PrintError(e.what());
  }
  return kExitHostFailure;
}

}  // namespace
}  // namespace nordax

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return nordax::Main(args);
}
