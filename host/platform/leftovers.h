#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nordax {

// The names a run gives what it makes beside its outputs until they are
// whole: ".NAME.nordax-XXXXXX" (a temporary file, or a file's old content
// kept aside) and ".NAME.nordax-parts-XXXXXX" (the folder of a video's parts).
// A run that cannot lock files (the program built for node) names its
// process in them instead: ".NAME.nordax-pPID-XXXXXX".
bool IsLeftoverName(std::string_view name);
// The process named in such a name, or 0 for a name that names none.
long LeftoverOwner(std::string_view name);
// The pattern of this run's temporary file for `name` in `dir`, for
// mkstemp: ".NAME.nordax-XXXXXX", or with this process named where files
// cannot be locked.
std::string LeftoverPattern(const std::string& dir, const std::string& name);

// A run holds each such file or folder of its own locked for as long as it
// may need it; the lock goes with the process, however it ends (SIGKILL, a
// CPU limit, a power cut). Removes from `folder` every one that no run
// holds, and every one whose named process is gone: what runs that no
// longer exist left behind, never what a live run uses (a run that cannot
// lock leaves the locked kind alone, as it cannot tell). Each folder is
// looked through once per process; nothing here fails.
void RemoveLeftovers(const std::string& folder);

// Locks what was just made at `path` and is open as `fd` (a file or a
// folder). False when a sweep of another run took it away first: make
// another. (On Windows the open handle itself keeps it: always true.)
bool HoldLeftover(int fd, const std::string& path);

// A new folder named `pattern` with its last six characters (XXXXXX) made
// unique, held for as long as this lives and removed with what it holds
// (plain files) when it goes, whatever else has failed by then (it needs no
// new descriptor for that).
class TemporaryFolder {
 public:
  // Throws HostError with the system's reason when it cannot be made.
  explicit TemporaryFolder(const std::string& pattern);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  intptr_t held_ = -1;  // its descriptor, or on Windows its handle
};

}  // namespace nordax
