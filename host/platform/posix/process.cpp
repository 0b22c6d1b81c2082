#include "host/platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, nordax_node_pid, (), { return typeof process == 'object' ? process.pid : 0; });
EM_JS(int, nordax_node_process_gone, (int pid), {
  try {
    process.kill(pid, 0);
    return 0;
  } catch (e) {
    return e.code === 'ESRCH' ? 1 : 0;
  }
});
// clang-format on
#endif

namespace nordax {

#ifdef __EMSCRIPTEN__
long OwnProcess() {
  return nordax_node_pid();
}

bool CanLockFiles() {
  return false;
}

bool ProcessGone(long pid) {
  return pid > 0 && nordax_node_process_gone(static_cast<int>(pid)) != 0;
}
#else
long OwnProcess() {
  return static_cast<long>(getpid());
}

bool CanLockFiles() {
  return true;
}

bool ProcessGone(long pid) {
  return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
#endif

}  // namespace nordax
