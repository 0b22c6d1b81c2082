#include "host/output/png_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/host_error.h"
#include "host/output/png_writer.h"

namespace nordax {

PngDirectorySink::PngDirectorySink(std::string directory) : directory_(std::move(directory)) {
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
  if (access(directory_.c_str(), W_OK | X_OK) != 0) {
    throw HostError("cannot write into " + directory_ + ": " + std::strerror(errno));
  }
}

void PngDirectorySink::Frame(uint64_t number, int /*act*/, const Adapter& adapter) {
  char name[32];
  std::snprintf(name, sizeof name, "%06llu.png", static_cast<unsigned long long>(number));
  WriteIndexedPng((std::filesystem::path(directory_) / name).string(), kScreenWidth, kScreenHeight,
                  adapter.vga.data(), adapter.dac);
}

}  // namespace nordax
