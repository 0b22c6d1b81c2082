#include "host/output/frame_sink.h"

#include <zlib.h>

namespace nordax {

std::array<uint8_t, 768> PaletteBytes(const Adapter& adapter) {
  std::array<uint8_t, 768> bytes{};
  for (size_t i = 0; i < 256; ++i) {
    bytes[3 * i] = adapter.dac[i].red;
    bytes[3 * i + 1] = adapter.dac[i].green;
    bytes[3 * i + 2] = adapter.dac[i].blue;
  }
  return bytes;
}

uint32_t ScreenCrc(const Adapter& adapter) {
  return static_cast<uint32_t>(crc32(0L, adapter.vga.data(), kScreenBytes));
}

uint32_t PaletteCrc(const Adapter& adapter) {
  const auto bytes = PaletteBytes(adapter);
  return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace nordax
