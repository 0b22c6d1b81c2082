#pragma once

#include <cstddef>
#include <string>

namespace nordax {

// An output file that is never left half-written and never takes away what
// was there before.
//
// A regular file, or a name not yet taken, is written under a temporary name
// beside it (".NAME.nordax-XXXXXX", in the directory a symbolic link leads
// to) and renamed into place by Commit: until then an existing file keeps its
// old content (and its permissions, after the rename), and without Commit only
// the temporary file is removed.
//
// Anything else (a terminal or another device, a FIFO, standard output
// through /dev/stdout or /proc) is written in place and never removed. A FIFO
// gets a short while for a reader to come before the open fails.
class OutputFile {
 public:
  // Throws HostError, naming `path`, when it cannot be written.
  explicit OutputFile(std::string path);
  ~OutputFile();  // without Commit: removes the temporary file, and only it
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  // Where the bytes go until Commit: the temporary file, or the target itself.
  const std::string& writingPath() const { return writingPath_; }
  bool inPlace() const { return inPlace_; }
  // The open file, for a child that writes it in place.
  int descriptor() const { return fd_; }

  // Writes all of `data`; false with errno set when that fails. Throws
  // Stopped when a stop signal cuts the write short.
  bool Write(const void* data, size_t size);

  // Flushes the file onto the disk, moves it into place, closes it and
  // flushes the folder's entry; throws HostError when that fails. (kLater:
  // for many new files in one folder, the disk gets them all at once by
  // FlushFolder.) What was there before is kept aside until Settle, so that
  // Revert can put it back when another output of the same run could not be
  // put in place: the run's outputs take their places all together or not
  // at all.
  enum class Durability { kNow, kLater };
  void Commit(Durability durability = Durability::kNow);
  // Moves the file into place only while its name is free: false, the file
  // then removed, when anything has the name, a symbolic link too (which is
  // never followed). For a file that must never replace one.
  bool CommitAsNew();
  void Revert();
  void Settle();

 private:
  void OpenInPlace(const std::string& target, bool is_fifo);
  void ProbeInPlace();
  std::string KeepOld();
  bool CloseDescriptor();
  void OpenBeside(const std::string& target, bool exists, unsigned mode, unsigned uid,
                  unsigned gid);

  std::string path_;
  std::string target_;       // the name the file ends at, symbolic links followed
  std::string writingPath_;  // the temporary name, or the target itself in place
  bool inPlace_ = false;
  bool committed_ = false;
  bool hadOld_ = false;  // the target existed at the commit
  std::string oldPath_;  // what it held, kept aside until Settle
  int oldFd_ = -1;       // oldPath_ open, holding it against a sweep
  int fd_ = -1;
  bool closes_ = true;  // false for a descriptor the program had before (under node)
};

// Flushes a folder's entries onto the disk: the names renamed into it.
void SyncFolder(const std::string& folder);
// Flushes every file written into `folder` (its whole file system), then
// its entries. Throws HostError when the disk fails.
void FlushFolder(const std::string& folder);

// Whether two open descriptors are the same file.
bool SameOpenFile(int a, int b);

// Makes a new folder named `pattern` with its last six characters (XXXXXX)
// made unique, and returns its name. Throws HostError, with the system's
// reason, when it cannot.
std::string MakeTemporaryFolder(const std::string& pattern);

// Writes `size` bytes to `path` through an OutputFile and commits it: the
// file takes its place only once it is whole. Throws HostError on failure.
void WriteWholeFile(const std::string& path, const void* data, size_t size);
// The same for a new file: false when `path` is taken (a file, a folder, a
// link even if it leads nowhere), which is left as it is.
bool WriteNewWholeFile(const std::string& path, const void* data, size_t size);

}  // namespace nordax
