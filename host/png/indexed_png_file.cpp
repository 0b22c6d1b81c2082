/*
 * Encodes a palette picture as PNG wholly in memory, then hands the bytes to the whole-file
 * writers, so a failed encoding throws before the path is touched.
 */
#include <vector>

#include "host/host_error.h"
#include "host/platform/safe_file.h"
#include "host/png/png_writer.h"

namespace nordax {

void WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const std::array<DacEntry, 256>& palette) {
  std::vector<uint8_t> png;
  if (!EncodeIndexedPng(width, height, pixels, palette, png)) throw OutOfMemory("encoding " + path);
  WriteWholeFile(path, png.data(), png.size());
}

bool WriteNewIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                        const std::array<DacEntry, 256>& palette) {
  std::vector<uint8_t> png;
  if (!EncodeIndexedPng(width, height, pixels, palette, png)) throw OutOfMemory("encoding " + path);
  // The path is looked at only here, so a picture refused with false has been encoded all the
  // same.
  return WriteNewWholeFile(path, png.data(), png.size());
}

}  // namespace nordax
