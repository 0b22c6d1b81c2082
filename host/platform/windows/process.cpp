/*
 * Gives this process's id and asks Windows whether the process with another id has ended.
 */
#include "host/platform/process.h"

#include <windows.h>

namespace nordax {

long OwnProcess() {
  return static_cast<long>(GetCurrentProcessId());
}

bool OpenAtStart(int) {
  return true;
}

bool CanLockFiles() {
  return true;
}

bool ProcessGone(long pid) {
  if (pid <= 0) return false;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // This error means no process has the id; any other, such as access denied, counts as not gone.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool gone = GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
  CloseHandle(process);
  return gone;
}

}  // namespace nordax
