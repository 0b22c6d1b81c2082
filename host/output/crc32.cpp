/*
 * Computes CRC-32 over runs of bytes, and with it the CRCs of a picture's pixels and palette. The
 * tables are built at compile time; TableCrc32 goes through them sixteen bytes at a time and then
 * byte by byte. Crc32 passes its work to libdeflate or to TableCrc32, as chosen by the build.
 */
#include "host/output/crc32.h"

#include <array>

#ifdef NORDAX_LIBDEFLATE
#include <libdeflate.h>
#endif

#include "nordax/little_endian.h"

namespace nordax {
namespace {

constexpr uint32_t kPolynomial = 0xedb88320u;
constexpr int kSlices = 16;

// Slicing by sixteen: table[0] is the classic byte table, table[k] the CRC
// of a byte followed by k zero bytes, so sixteen bytes take sixteen
// independent look-ups instead of sixteen steps one after another.
using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables MakeTables() {
  Tables t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    // One step per bit, lowest first; a set bit shifted out folds in the polynomial. For b = 0x80
    // seven shifts leave 1, and the eighth gives the polynomial itself.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ kPolynomial : c >> 1;
    t[0][b] = c;
  }
  for (int k = 1; k < kSlices; ++k) {
    // Feeds one more zero byte to the entry of the table before, so t[k - 1] must be full before
    // t[k].
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xff];
  }
  return t;
}
constexpr Tables kTables = MakeTables();

// The first four bytes as a little-endian word, whatever the machine.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(LoadLittleEndian(p, 4));
}

}  // namespace

uint32_t TableCrc32(const uint8_t* data, size_t size, uint32_t crc) {
  // Undoes the inversion at the end of the earlier call, so the register goes on where it stopped;
  // a crc of 0 starts it with all ones.
  uint32_t c = ~crc;
  for (; size >= kSlices; size -= kSlices, data += kSlices) {
    // Only the first word takes in the running CRC, which is four bytes long. Byte 0 has fifteen
    // bytes after it and so uses table 15; byte 15 has none and uses table 0.
    const uint32_t a = Le32(data) ^ c;
    const uint32_t b = Le32(data + 4);
    const uint32_t d = Le32(data + 8);
    const uint32_t e = Le32(data + 12);
    c = kTables[15][a & 0xff] ^ kTables[14][(a >> 8) & 0xff] ^ kTables[13][(a >> 16) & 0xff] ^
        kTables[12][a >> 24] ^ kTables[11][b & 0xff] ^ kTables[10][(b >> 8) & 0xff] ^
        kTables[9][(b >> 16) & 0xff] ^ kTables[8][b >> 24] ^ kTables[7][d & 0xff] ^
        kTables[6][(d >> 8) & 0xff] ^ kTables[5][(d >> 16) & 0xff] ^ kTables[4][d >> 24] ^
        kTables[3][e & 0xff] ^ kTables[2][(e >> 8) & 0xff] ^ kTables[1][(e >> 16) & 0xff] ^
        kTables[0][e >> 24];
  }
  // The last 0 to 15 bytes, one look-up each.
  for (; size > 0; --size, ++data) c = (c >> 8) ^ kTables[0][(c ^ *data) & 0xff];
  return ~c;
}

#ifdef NORDAX_LIBDEFLATE
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  return libdeflate_crc32(crc, data, size);
}
#else
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  return TableCrc32(data, size, crc);
}
#endif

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
