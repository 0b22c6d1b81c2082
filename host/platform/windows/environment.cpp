#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "host/platform/environment.h"
#include "host/platform/windows/windows_text.h"

namespace nordax {

uint64_t LocalTimeOfDayUs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_s(&local, &seconds);
  return MicrosSinceMidnight(local, now);
}

// The processors of the process's affinity mask.
int ProcessorsAvailable() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    int count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Read in UTF-16, so a folder of any name is found.
std::string ProgramSearchPath() {
  const wchar_t* path = _wgetenv(L"PATH");
  return path != nullptr ? Utf8(path) : std::string();
}

TemporaryFiles FolderForTemporaryFiles() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  return {n > 0 && n <= MAX_PATH ? Utf8(folder) : std::string("."), "TEMP"};
}

// The console's processes: ours alone when Windows made it for us.
bool DisplayNamed() {
  return true;
}

bool StartedFromTheDesktop() {
  return StartedOnOwnConsole();
}

std::string PicturesFolder() {
  const wchar_t* profile = _wgetenv(L"USERPROFILE");
  if (profile == nullptr || *profile == L'\0') return {};
  return Utf8(profile) + "\\Pictures";
}

bool StartedOnOwnConsole() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace nordax
