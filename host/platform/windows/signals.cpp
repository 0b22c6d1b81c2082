// Stopping on Windows: the console's control events instead of signals.
#include <windows.h>

#include <csignal>

#include "host/platform/signals.h"

namespace nordax {
namespace {

// SIGHUP and SIGQUIT keep their POSIX numbers for the exit codes.
constexpr int kSigHup = 1;
constexpr int kSigQuit = 3;

// The thread that runs the show, whose blocking write (to an ffmpeg that has
// stopped reading) a stop cuts short, as a signal does on Linux.
HANDLE g_show_thread = nullptr;

// Runs on a thread of its own, which Windows starts for the event. For
// Ctrl+C and Ctrl+Break it notes the stop and returns: the run unwinds from
// its next safe point. For the console closing, a logoff or a shutdown,
// Windows ends the process once this returns, so it waits for the run to
// finish its cleanup (the main thread ends the process itself) for as long
// as Windows allows (5 s for a close).
BOOL WINAPI OnConsoleEvent(DWORD event) {
  int sig = 0;
  switch (event) {
    case CTRL_C_EVENT:
      sig = SIGINT;
      break;
    case CTRL_BREAK_EVENT:
      sig = kSigQuit;
      break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      sig = kSigHup;
      break;
    default:
      return FALSE;
  }
  if (g_stop_signal == 0) g_stop_signal = sig;
  if (g_show_thread != nullptr) CancelSynchronousIo(g_show_thread);
  if (sig == kSigHup) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void CatchStopSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_show_thread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// Nothing to poll on: the blocking calls of this build look at the stop
// between short waits.
int StopWakeFd() {
  return -1;
}

// Windows delivers its console's events on a thread of their own.
StopSignalsHeld::StopSignalsHeld() : before_{} {}
StopSignalsHeld::~StopSignalsHeld() = default;

}  // namespace nordax
