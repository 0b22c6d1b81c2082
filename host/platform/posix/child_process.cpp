#include "host/platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "host/host_error.h"
#include "host/platform/signals.h"
#include "host/platform/write_all.h"

extern char** environ;

namespace nordax {
namespace {

// How often a wait for a child looks at whether it is still wanted, where
// the child's end cannot wake it (no pidfd).
constexpr int kLookAgainMs = 20;

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

pid_t PidOf(intptr_t process) {
  return static_cast<pid_t>(process);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& search_path) {
  size_t begin = 0;
  while (begin <= search_path.size()) {
    size_t end = search_path.find(':', begin);
    if (end == std::string::npos) end = search_path.size();
    const std::string dir = search_path.substr(begin, end - begin);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    begin = end + 1;
  }
  return {};
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           int output_fd) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    throw HostError("cannot start " + program + ": " + std::strerror(errno));
  }
  input_ = pipe_fds[1];
  // Big frames pass in fewer, larger writes; a smaller pipe works all the same.
  fcntl(input_, F_SETPIPE_SZ, 1 << 20);
  // Our end does not block: a child that stops reading leaves a write waiting
  // in a poll that a stop signal wakes (WriteAll).
  fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
  diagnostics_ = std::tmpfile();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  if (output_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (diagnostics_ != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, fileno(diagnostics_), STDERR_FILENO);
  }
  // The child gets the usual SIGPIPE even when we were started with it ignored.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A process group of its own: the terminal's Ctrl+C and Ctrl+Z reach only
  // us, and we end the child (or let it finish) ourselves.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  process_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipe_fds[0]);
  if (error != 0) {
    process_ = 0;
    close(input_);
    input_ = -1;
    if (diagnostics_ != nullptr) std::fclose(diagnostics_);
    diagnostics_ = nullptr;
    throw HostError("cannot start " + program + ": " + std::strerror(error));
  }
}

ChildProcess::~ChildProcess() {
  Kill();
  if (diagnostics_ != nullptr) std::fclose(diagnostics_);
}

bool ChildProcess::Write(const void* data, size_t size) {
  // A child that stopped reading must show as EPIPE here, not end us.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  bool written = false;
  if (input_ < 0) {
    errno = EPIPE;
  } else {
    written = WriteAll(input_, data, size);
  }
  const int error = errno;
  sigaction(SIGPIPE, &previous, nullptr);
  errno = error;
  return written;
}

ChildProcess::Result ChildProcess::Finish(const std::atomic<bool>* abandon) {
  if (input_ >= 0) close(input_);
  input_ = -1;
  return Wait(abandon);
}

ChildProcess::Result ChildProcess::FinishAfterItStoppedReading() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  return Wait(nullptr, kStoppedReadingGraceMs);
}

void ChildProcess::Kill() {
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (process_ > 0) {
    kill(PidOf(process_), SIGKILL);
    Wait();
  }
}

// A child that closed its input and goes on must not keep us: the wait
// wakes for the child's end (its pidfd) and for a stop signal, on whichever
// thread it runs, and then kills the child.
ChildProcess::Result ChildProcess::Wait(const std::atomic<bool>* abandon, int within_ms) {
  Result result;
  if (process_ <= 0) {
    result.how = "not running";
    return result;
  }
#ifdef SYS_pidfd_open
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, PidOf(process_), 0));
#else
  const int ended = -1;
#endif
  int status = 0;
  pid_t waited;
  bool killed = false;
  bool overdue = false;
  const int64_t deadline = within_ms >= 0 ? NowMs() + within_ms : -1;
  for (;;) {
    overdue = overdue || (deadline >= 0 && NowMs() >= deadline);
    if (!killed && (g_stop_signal != 0 || (abandon != nullptr && abandon->load()) || overdue)) {
      kill(PidOf(process_), SIGKILL);
      killed = true;
    }
    waited = waitpid(PidOf(process_), &status, killed ? 0 : WNOHANG);
    if (waited < 0 && errno == EINTR) continue;
    if (waited != 0) break;
    pollfd p[2] = {{ended, POLLIN, 0}, {g_stop_wake_fd, POLLIN, 0}};
    poll(p, 2, ended >= 0 && abandon == nullptr && deadline < 0 ? -1 : kLookAgainMs);
  }
  if (ended >= 0) close(ended);
  process_ = 0;
  if (waited < 0) {
    result.how = std::string("lost: ") + std::strerror(errno);
  } else if (WIFEXITED(status)) {
    result.success = WEXITSTATUS(status) == 0;
    result.how = "exit status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    result.how = "killed by signal " + std::to_string(WTERMSIG(status));
  }
  if (overdue && killed) {
    result.success = false;
    result.how = "still running " + std::to_string(within_ms / 1000) +
                 " s after it stopped reading its input; ended";
  }
  result.message = FirstDiagnosticLine(diagnostics_);
  return result;
}

}  // namespace nordax
