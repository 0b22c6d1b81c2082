/*
 * Records a show as one numbered PNG per frame in a directory. The constructor makes its checks
 * before any frame comes: PNG support, the directory itself, the right to write there, and no
 * frames left from before. Frame then only names the file and submits the picture to the encoder
 * pool, which Finish drains.
 */
#include "host/output/png_sink.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/host_error.h"
#include "host/output/png_writer.h"

namespace nordax {
namespace {

// 000000.png, 000001.png, ... (more digits past 999999).
bool IsFrameName(const std::string& name) {
  constexpr std::string_view kEnding = ".png";
  // At least six characters must stand before the ending: "000012.png" can be a frame, "12.png"
  // cannot.
  if (name.size() < 6 + kEnding.size() || !name.ends_with(kEnding)) return false;
  // The cast is needed because isdigit is undefined for negative char values.
  return std::all_of(name.begin(), name.end() - kEnding.size(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The first frame in `directory`, or nothing.
std::string SomeFrameIn(const std::string& directory) {
  std::error_code error;
  // With the error code, a directory that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (IsFrameName(name)) return name;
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
  std::filesystem::create_directories(directory_, error);
  if (error || !std::filesystem::is_directory(directory_)) {
    throw HostError("cannot make the directory " + directory_ +
                    (error ? ": " + error.message() : std::string()));
  }
  // Making a file in a directory takes both write and search permission.
  if (access(directory_.c_str(), W_OK | X_OK) != 0) {
    throw HostError("cannot write into " + directory_ + ": " + std::strerror(errno));
  }
  // Frames of an earlier recording would pass for frames of this one.
  if (const std::string frame = SomeFrameIn(directory_); !frame.empty()) {
    throw HostError(directory_ + " already holds frames (" + frame +
                    "); record into an empty or new directory");
  }
}

void PngDirectorySink::Frame(uint64_t number, int /*act*/, const Picture& picture) {
  char name[32];
  // Padding to six digits keeps the names in frame order when sorted, up to 999999; frame 42
  // becomes 000042.png.
  std::snprintf(name, sizeof name, "%06llu.png", static_cast<unsigned long long>(number));
  const bool same = !changes_.Changed(picture);
  pool_.Submit((std::filesystem::path(directory_) / name).string(), picture.pixels, picture.palette,
               same);
}

void PngDirectorySink::Finish() {
  pool_.Drain();
}

}  // namespace nordax
