#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace nordax::testing {
namespace {

// Starts the headless show with a key on an open pipe, waits until it sits in
// the line read after the abort, and ends it with `sig`.
int ExitAfterSignal(int sig) {
  int input[2], output[2];
  if (pipe(input) != 0 || pipe(output) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[1]);
    close(output[0]);
    execl(NORDAX_BINARY, NORDAX_BINARY, "--headless", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  const char key = 'x';  // no Enter: the program waits for the rest of the line
  if (write(input[1], &key, 1) != 1) return -1;
  std::string seen;
  char buffer[256];
  while (seen.find("avbr") == std::string::npos) {
    pollfd p{output[0], POLLIN, 0};
    if (poll(&p, 1, 10'000) <= 0) break;
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
  }
  kill(child, sig);
  int status = 0;
  waitpid(child, &status, 0);
  close(input[1]);
  close(output[0]);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SignalTest, InterruptAndTerminateEndTheProgramAtOnce) {
  EXPECT_EQ(ExitAfterSignal(SIGINT), 130);
  EXPECT_EQ(ExitAfterSignal(SIGTERM), 143);
}

}  // namespace
}  // namespace nordax::testing
