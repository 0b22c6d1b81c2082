// Sleeping on Windows by a high-resolution waitable timer, which wakes to
// within a millisecond or better; where Windows has none (before Windows 10
// 1803), by an ordinary one at the system timer's finest period.
#include <windows.h>

#include "host/platform/sleep.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace nordax {
namespace {

HANDLE Timer() {
  static const HANDLE timer = [] {
    HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS);
    if (t == nullptr) {
      timeBeginPeriod(1);
      t = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    return t;
  }();
  return timer;
}

}  // namespace

void SleepForUs(uint64_t us) {
  const HANDLE timer = Timer();
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(us * 10);  // relative, in 100 ns
  if (timer == nullptr || SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) == 0) {
    Sleep(static_cast<DWORD>((us + 999) / 1000));
    return;
  }
  WaitForSingleObject(timer, INFINITE);
}

}  // namespace nordax
