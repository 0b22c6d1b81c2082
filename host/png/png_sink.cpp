#include "host/png/png_sink.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/host_error.h"
#include "host/platform/folder_lock.h"
#include "host/platform/safe_file.h"
#include "host/platform/utf8_path.h"
#include "host/png/png_writer.h"

namespace nordax {

bool IsFrameName(const std::string& name) {
  constexpr std::string_view kEnding = ".png";
  if (name.size() < 6 + kEnding.size() || !name.ends_with(kEnding)) return false;
  return std::all_of(name.begin(), name.end() - kEnding.size(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

namespace {

// The first frame in `directory`, or nothing. A directory that cannot be
// listed cannot be said to hold none.
std::string SomeFrameIn(const std::string& directory) {
  std::error_code error;
  std::filesystem::directory_iterator entries(Utf8Path(directory), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = Utf8Name(entries->path().filename());
    if (IsFrameName(name)) return name;
  }
  if (error) {
    throw HostError("cannot look for frames of an earlier recording in " + directory + ": " +
                    error.message());
  }
  return {};
}

}  // namespace

PngDirectorySink::PngDirectorySink(std::string directory, int encoders)
    : directory_(std::move(directory)), pool_(encoders) {
  if (!PngOutputAvailable()) {
    throw HostError("--record " + directory_ +
                    " needs PNG output, which this build leaves out (NORDAX_PNG=OFF)");
  }
  std::error_code error;
  if (std::filesystem::create_directories(Utf8Path(directory_), error)) made_.path = directory_;
  if (error || !std::filesystem::is_directory(Utf8Path(directory_))) {
    throw HostError("cannot make the directory " + directory_ +
                    (error ? ": " + error.message() : std::string()));
  }
  CheckWritableFolder(directory_);
  // Frames of an earlier recording would pass for frames of this one; they
  // are looked for again once the directory is ours, since a run that had
  // it a moment ago may have left some.
  for (int look = 0; look < 2; ++look) {
    if (const std::string frame = SomeFrameIn(directory_); !frame.empty()) {
      throw HostError(directory_ + " already holds frames (" + frame +
                      "); record into an empty or new directory");
    }
    // Held for the whole run: a second run into the same directory would
    // mix its frames with these.
    if (look == 0) lock_ = std::make_unique<FolderLock>(directory_);
  }
}

void PngDirectorySink::Frame(uint64_t number, int /*act*/, const Picture& picture) {
  char name[32];
  std::snprintf(name, sizeof name, "%06llu.png", static_cast<unsigned long long>(number));
  const bool same = !changes_.Changed(picture);
  pool_.Submit(Utf8Name(Utf8Path(directory_) / name), picture.pixels, picture.palette, same);
}

void PngDirectorySink::Finish() {
  pool_.Drain();
  FlushFolder(directory_);
  made_.kept = true;
}

PngDirectorySink::MadeHere::~MadeHere() {
  std::error_code ignored;
  if (!path.empty() && !kept) std::filesystem::remove(Utf8Path(path), ignored);
}

}  // namespace nordax
