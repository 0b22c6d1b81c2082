/*
 * Joins encoder and file writer: the whole PNG is built in memory first, so a failed encoding
 * throws before anything goes to `path`.
 */
#include <vector>

#include "host/host_error.h"
#include "host/output/png_writer.h"
#include "host/output/safe_file.h"

namespace nordax {

void WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const std::array<DacEntry, 256>& palette) {
  std::vector<uint8_t> png;
  if (!EncodeIndexedPng(width, height, pixels, palette, png)) throw OutOfMemory("encoding " + path);
  WriteWholeFile(path, png.data(), png.size());
}

}  // namespace nordax
