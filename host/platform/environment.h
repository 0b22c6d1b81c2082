#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace nordax {

// The local time of day now, in microseconds since midnight.
uint64_t LocalTimeOfDayUs();
// What it is made of, the same on every system: `local`, the broken-down
// local time of `now`, as microseconds since midnight (a leap second counts
// as the 59th).
uint64_t MicrosSinceMidnight(const std::tm& local, std::chrono::system_clock::time_point now);

// The processors this process may run on (taskset, a container's share),
// not only those the machine has; at least 1.
int ProcessorsAvailable();

// Where programs are looked for: PATH, as UTF-8.
std::string ProgramSearchPath();

// The folder for temporary files, and the variable that names it (TMPDIR;
// on Windows TEMP), for messages.
struct TemporaryFiles {
  std::string folder;
  const char* variable;
};
TemporaryFiles FolderForTemporaryFiles();

// Whether the program was started on a console of its own, which closes
// with it: on Windows, by a double click. Never on POSIX systems, whose
// terminals outlive the programs they start.
bool StartedOnOwnConsole();

// Whether the environment names a display to open a window on (X11's,
// Wayland's, or a window system SDL is told to use); always on Windows.
bool DisplayNamed();

// Whether the program was started from the desktop (its menu, a double
// click) rather than from a terminal: on the free desktops no standard
// stream is a terminal; on Windows it has a console of its own.
bool StartedFromTheDesktop();

// The user's folder of pictures: on the free desktops the one
// user-dirs.dirs names (xdg-user-dirs), else ~/Pictures; on Windows the
// profile's Pictures. Empty when there is no home to find it in.
std::string PicturesFolder();
// What it is made of there: the XDG_PICTURES_DIR line of `user_dirs` (a
// user-dirs.dirs file's text), with $HOME as `home`; `home`/Pictures when it
// has none.
std::string PicturesFolderFrom(std::string_view user_dirs, const std::string& home);

}  // namespace nordax
