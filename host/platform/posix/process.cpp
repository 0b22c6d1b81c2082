/*
 * Answers questions about process numbers, inherited descriptors and file locks, through node's
 * process object in one build and POSIX calls in the other. The native build looks descriptors up
 * in a table filled during static initialisation; the node build accepts just 0 to 2.
 */
#include "host/platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <bitset>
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
    // In a page the missing process object throws too, without ESRCH, so the answer stays 0.
    return e.code === 'ESRCH' ? 1 : 0;
  }
});
// clang-format on
#endif

namespace nordax {
namespace {

#ifndef __EMSCRIPTEN__
constexpr int kDescriptorsLookedAt = 1024;

// Taken before main, while only what the caller handed over is open.
const std::bitset<kDescriptorsLookedAt> g_open_at_start = [] {
  std::bitset<kDescriptorsLookedAt> open;
  for (int fd = 0; fd < kDescriptorsLookedAt; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) open.set(static_cast<size_t>(fd));
  }
  return open;
}();
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
bool OpenAtStart(int fd) {
  return fd >= 0 && fd <= 2;
}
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
bool OpenAtStart(int fd) {
  return fd >= 0 && fd < kDescriptorsLookedAt && g_open_at_start[static_cast<size_t>(fd)];
}

long OwnProcess() {
  return static_cast<long>(getpid());
}

bool CanLockFiles() {
  return true;
}

bool ProcessGone(long pid) {
  // Zero or negative numbers would address process groups. EPERM means alive but not ours, so only
  // ESRCH counts as gone.
  return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
#endif

}  // namespace nordax
