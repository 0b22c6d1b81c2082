#pragma once

#include <cstdint>
#include <string>

namespace nordax {

// Throws HostError unless this process may make files in `folder`.
void CheckWritableFolder(const std::string& folder);

// A folder locked against a second run recording into it, for as long as
// this lives. Throws HostError, saying so, when another run holds it.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  intptr_t held_ = -1;  // the descriptor, or on Windows the lock file's handle
};

}  // namespace nordax
