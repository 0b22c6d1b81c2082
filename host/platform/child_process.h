#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace nordax {

// The file `name` would run as when looked up in `search_path` (a PATH value:
// directories separated by ':', an empty entry meaning the current one): the
// first regular, executable file of that name. Empty when there is none.
std::string FindProgram(const std::string& name, const std::string& search_path);

// The first non-empty line of what a child wrote to `file`, its standard
// error (at most 300 characters).
std::string FirstDiagnosticLine(std::FILE* file);

// A program started directly with an argument vector (no shell between), in
// a process group of its own, its standard input a pipe we write, its
// standard output discarded (or a descriptor of ours) and its standard error
// kept for a message should it fail.
class ChildProcess {
 public:
  // Throws HostError when the program cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               int output_fd = -1);
  ~ChildProcess();  // kills a child still running, and waits for it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes all of `data` to the child's standard input. False when the child
  // no longer reads (it ended) or the pipe fails; errno tells why. Throws
  // Stopped when a stop signal cuts the write short.
  bool Write(const void* data, size_t size);

  struct Result {
    bool success = false;  // exited with status 0
    std::string how;       // "exit status 1", "killed by signal 9", ...
    std::string message;   // the first line the child wrote on standard error
  };
  // Ends the child's input and waits for it to end, from any thread; a stop
  // signal meanwhile kills it, and so does `abandon` once it turns true.
  Result Finish(const std::atomic<bool>* abandon = nullptr);
  // For a child that no longer reads its input: it gets a few seconds to
  // end by itself and say why, and is then killed ("still running ...").
  Result FinishAfterItStoppedReading();
  // Stops the child at once (SIGKILL) and waits for it.
  void Kill();

 private:
  // within_ms >= 0: the child is killed once that has passed.
  Result Wait(const std::atomic<bool>* abandon = nullptr, int within_ms = -1);

  intptr_t process_ = 0;  // its process id, or on Windows its HANDLE; 0: none
  int input_ = -1;
  std::FILE* diagnostics_ = nullptr;
};

// How long a child that stopped reading its input may take to end.
constexpr int kStoppedReadingGraceMs = 3000;

}  // namespace nordax
