// nordax: plays the show in a window, or headless into checksums and pictures.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "app/option_docs.h"
#include "app/options.h"
#include "base/extended.h"
#include "base/program_end.h"
#ifdef NORDAX_DESKTOP
#include "host/desktop/sdl_host.h"
#endif
#include "host/headless/headless_host.h"
#include "host/host_error.h"
#include "host/output/checksum_sink.h"
#include "host/output/frame_sink.h"
#include "host/output/png_sink.h"
#include "host/output/progress.h"
#include "host/output/video_sink.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"
#include "show/show.h"

namespace nordax {
namespace {

constexpr int kExitUsage = 2;

// A closed standard stream would hand its number to the first file opened.
void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

std::vector<std::unique_ptr<FrameSink>> MakeSinks(const Options& o) {
  std::vector<std::unique_ptr<FrameSink>> sinks;
  auto add = [&](std::unique_ptr<FrameSink> sink) {
    sinks.push_back(std::make_unique<ActRangeSink>(std::move(sink), o.first_act, o.last_act));
  };
  if (!o.checksums.empty()) add(std::make_unique<ChecksumSink>(o.checksums));
  if (!o.record.empty()) {
    VideoFormat format;
    if (VideoFormatOf(o.record, format)) {
      add(std::make_unique<VideoSink>(o.record, format, o.scale, o.fps));
    } else {
      add(std::make_unique<PngDirectorySink>(o.record));
    }
  }
  return sinks;
}

int RunHeadless(const Options& o) {
  auto sinks = MakeSinks(o);
  TerminalSession terminal;
  TextConsole console(stdout, isatty(STDOUT_FILENO) != 0);
  Keyboard keyboard(STDIN_FILENO);
  HeadlessHost host(o.fps, o.start_time_us, console, keyboard, std::move(sinks));
  if (!o.record.empty() || !o.checksums.empty()) {
    host.SetProgress(std::make_unique<Progress>(stderr, o.fps, o.first_act, o.last_act));
  }
  const int code = RunShow(host);
  host.Finish();
  return code;
}

// The window's display is opened before the terminal is touched, so a
// missing display ends the program with the terminal as it was.
int RunDesktop(const Options& o) {
#ifdef NORDAX_DESKTOP
  TextConsole console(stdout, isatty(STDOUT_FILENO) != 0);
  Keyboard keyboard(STDIN_FILENO);
  SdlHost host(o.fps, o.uncapped, o.scale, o.fullscreen, console, keyboard);
  TerminalSession terminal;
  return RunShow(host);
#else
  (void)o;
  throw HostError("this nordax is built without the window (NORDAX_DESKTOP=OFF): use --headless");
#endif
}

int Main(const std::vector<std::string_view>& args) {
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "nordax: %s\n", parsed.error.c_str());
    return kExitUsage;
  }
  const Options& o = *parsed.options;
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts("nordax " NORDAX_VERSION);
    std::printf("extended: %s\n", ExtendedName());
    return 0;
  }
  try {
    const int code = o.headless ? RunHeadless(o) : RunDesktop(o);
    if (code == kExitNoMemory) std::fputs("nordax: not enough memory for a work buffer\n", stderr);
    return code;
  } catch (const HostError& e) {
    std::fprintf(stderr, "nordax: %s\n", e.what());
    return kExitHostFailure;
  }
}

}  // namespace
}  // namespace nordax

int main(int argc, char** argv) {
  nordax::KeepStandardStreamsOpen();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return nordax::Main(args);
}
