#include "host/output/frame_sink.h"

#include "host/output/crc32.h"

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
  return Crc32(adapter.vga.data(), kScreenBytes);
}

uint32_t PaletteCrc(const Adapter& adapter) {
  const auto bytes = PaletteBytes(adapter);
  return Crc32(bytes.data(), bytes.size());
}

}  // namespace nordax
