/*
 * Answers questions about the process's surroundings from the clock, the scheduler, environment
 * variables and the standard streams. No function here keeps state between calls; time arithmetic
 * and the parsing of user-dirs.dirs are left to MicrosSinceMidnight and PicturesFolderFrom.
 */
#include "host/platform/environment.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace nordax {

uint64_t LocalTimeOfDayUs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // A tm has no fraction of a second, so now goes along; both stem from one clock reading and
  // agree.
  return MicrosSinceMidnight(local, now);
}

int ProcessorsAvailable() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // Also reached when the affinity call fails; hardware_concurrency returns 0 when it cannot tell.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string ProgramSearchPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

TemporaryFiles FolderForTemporaryFiles() {
  const char* tmpdir = std::getenv("TMPDIR");
  return {tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp", "TMPDIR"};
}

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

bool StartedFromTheDesktop() {
  return isatty(STDIN_FILENO) == 0 && isatty(STDOUT_FILENO) == 0 && isatty(STDERR_FILENO) == 0;
}

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored: "conf" with HOME=/home/u gives
  // /home/u/.config/user-dirs.dirs.
  const std::string dirs =
      (config != nullptr && *config == '/' ? std::string(config) : std::string(home) + "/.config") +
      "/user-dirs.dirs";
  std::ifstream in(dirs);
  std::stringstream text;
  // A file that cannot be opened leaves text empty, which yields home/Pictures.
  text << in.rdbuf();
  return PicturesFolderFrom(text.str(), home);
}

bool StartedOnOwnConsole() {
  return false;
}

}  // namespace nordax
