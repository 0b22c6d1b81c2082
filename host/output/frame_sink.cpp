/*
 * Computes the CRC-32s of a picture's screen and palette, the palette first packed into bytes.
 */
#include "host/output/frame_sink.h"

#include "host/output/crc32.h"

namespace nordax {

// Entry i fills bytes 3i to 3i + 2, so entry 255 ends at byte 767.
std::array<uint8_t, 768> PaletteBytes(const Picture& picture) {
  std::array<uint8_t, 768> bytes{};
  for (size_t i = 0; i < 256; ++i) {
    bytes[3 * i] = picture.palette[i].red;
    bytes[3 * i + 1] = picture.palette[i].green;
    bytes[3 * i + 2] = picture.palette[i].blue;
  }
  return bytes;
}

uint32_t ScreenCrc(const Picture& picture) {
  return Crc32(picture.pixels, kScreenBytes);
}

uint32_t PaletteCrc(const Picture& picture) {
  const auto bytes = PaletteBytes(picture);
  return Crc32(bytes.data(), bytes.size());
}

}  // namespace nordax
