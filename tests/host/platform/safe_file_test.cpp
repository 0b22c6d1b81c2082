// Output files: complete or absent, and never at the cost of what was there.
#include "host/platform/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "host/host_error.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

namespace fs = std::filesystem;

// Each test lays out paths in a fresh TempDir, opens an OutputFile on them, and then looks at the
// folder for the content, the kind of each entry and anything left over. Commit is what puts new
// content in place of a regular file; devices and FIFOs get it directly. Entries lists the top
// level only, and sorts it because directory_iterator promises no order, so that whole lists can
// be compared and a stray temporary file shows up as an extra name.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed ASSERT_TRUE leaves only this helper: the test is marked as failed but goes on after the
// call.
void Write(OutputFile& file, const std::string& text) {
  ASSERT_TRUE(file.Write(text.data(), text.size()));
}

// A regular file, or a name not yet taken, reached directly or through a
// link: the old content (or nothing) until Commit, the new after it, and only
// the temporary file removed without it.
TEST(OutputFileTest, ARegularFileTakesItsPlaceOnlyOnCommit) {
  struct Case {
    std::string name;
    std::function<void(const TempDir&)> make;
    std::string path;    // what the program is given
    std::string target;  // where the content ends up
    std::optional<std::string> oldContent;
  };
  const Case cases[] = {
      {"new file", [](const TempDir&) {}, "out.txt", "out.txt", std::nullopt},
      {"existing file", [](const TempDir& d) { std::ofstream(d / "out.txt") << "old"; }, "out.txt",
       "out.txt", "old"},
      {"link to a file",
       [](const TempDir& d) {
         fs::create_directory(d / "real");
         std::ofstream(d / "real/out.txt") << "old";
         fs::create_symlink("real/out.txt", d / "link.txt");
       },
       "link.txt", "real/out.txt", "old"},
      {"link to a name not yet taken",
       [](const TempDir& d) { fs::create_symlink("made.txt", d / "link.txt"); }, "link.txt",
       "made.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    for (const bool commit : {false, true}) {
      SCOPED_TRACE(c.name + (commit ? ", committed" : ", not committed"));
      TempDir dir;
      c.make(dir);
      // Listed after the case is set up and before OutputFile opens, so a temporary file can never
      // be among the expected names.
      auto expected_entries = Entries(dir.path());
      {
        // The file lives in a block of its own, so that its destructor has run, and removed the
        // temporary file if there was no Commit, before the checks below.
        OutputFile file(dir / c.path);
        EXPECT_FALSE(file.inPlace());
        Write(file, "new");
        // Until then, what was there is all there is to see.
        EXPECT_EQ(ReadFile(dir / c.target), c.oldContent.value_or(""));
        if (commit) file.Commit();
      }
      if (commit) {
        EXPECT_EQ(ReadFile(dir / c.target), "new");
        // Only a target that was not there adds a name. It lands at the end of the list, which is
        // why the list is sorted again before it is compared.
        if (!c.oldContent) expected_entries.push_back(c.target);
      } else if (c.oldContent) {
        EXPECT_EQ(ReadFile(dir / c.target), *c.oldContent);
      } else {
        EXPECT_FALSE(fs::exists(dir / c.target));
      }
      if (c.path != c.target) {
        EXPECT_TRUE(fs::is_symlink(dir / c.path)) << "the link stays a link";
      }
      std::sort(expected_entries.begin(), expected_entries.end());
      EXPECT_EQ(Entries(dir.path()), expected_entries) << "no temporary file is left";
    }
  }
}

TEST(OutputFileTest, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  std::ofstream(dir / "out.txt") << "old";
  // Mode 0640 differs from the 0644 a new file gets under the usual umask of 022, so finding it
  // afterwards shows that it was carried over from the old file.
  fs::permissions(dir / "out.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OutputFile file(dir / "out.txt");
  Write(file, "new");
  file.Commit();
  struct stat info {};
  ASSERT_EQ(stat((dir / "out.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A device and a FIFO are written as they are, and stay whatever happens.
TEST(OutputFileTest, DevicesAndFifosAreWrittenInPlaceAndKept) {
  TempDir dir;
  // Making a device node (1, 3 is the null device on Linux) usually needs root. Without that right
  // a link to /dev/null stands in, and the stat below follows it to the same kind of device.
  const bool have_device = mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (!have_device) fs::create_symlink("/dev/null", dir / "null");
  fs::create_symlink("/proc/self/fd/1", dir / "stdout");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string from_fifo;
  // Reading a FIFO waits for a writer and ends when the writer closes, so it needs a thread of its
  // own, started before the loop reaches "fifo".
  std::thread reader([&] { from_fifo = ReadFile(dir / "fifo"); });
  for (const std::string name : {"null", "stdout", "fifo"}) {
    SCOPED_TRACE(name);
    // Once each way; the FIFO's reader ends with the first writer.
    for (const bool commit : {false, true}) {
      if (name == "fifo" && commit) continue;
      OutputFile file(dir / name);
      EXPECT_TRUE(file.inPlace());
      // Standard output is opened but not written to, which keeps stray text out of the test's own
      // output.
      if (name != "stdout") Write(file, "written");
      if (commit) file.Commit();
    }
  }
  // The thread fills from_fifo, so it must have ended before the string is read here.
  reader.join();
  EXPECT_EQ(from_fifo, "written");
  struct stat info {};
  ASSERT_EQ(stat((dir / "null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(fs::read_symlink(dir / "stdout"), "/proc/self/fd/1");
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"fifo", "null", "stdout"}));
}

TEST(OutputFileTest, WhatCannotBeWrittenIsNamedAndLeavesNothing) {
  TempDir dir;
  fs::create_directory(dir / "dir");
  // Nobody ever reads this FIFO. A plain blocking open for writing would wait on it forever, hence
  // the reason expected below and the limit on the time taken.
  ASSERT_EQ(mkfifo((dir / "unread").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"dir", "Is a directory"},
      {"missing/out.txt", "No such file or directory"},
      {"unread", "no process reads from this FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = std::chrono::steady_clock::now();
    try {
      OutputFile file(dir / c.path);
      // Reached only when the constructor did not throw; the refusal must come on opening, before
      // anything is written.
      ADD_FAILURE() << "opened";
    } catch (const HostError& e) {
      EXPECT_NE(std::string(e.what()).find(dir / c.path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
  // Neither a temporary file nor the folder "missing" may have been made by the failed attempts.
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"dir", "unread"}));
}

}  // namespace
}  // namespace nordax::testing
