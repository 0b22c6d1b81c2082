#include "host/output/crc32.h"

#include <array>

namespace nordax {
namespace {

constexpr uint32_t kPolynomial = 0xedb88320u;
constexpr int kSlices = 8;

// Slicing by eight: table[0] is the classic byte table, table[k] the CRC of
// a byte followed by k zero bytes, so eight bytes take eight look-ups and
// one step instead of eight.
using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables MakeTables() {
  Tables t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ kPolynomial : c >> 1;
    t[0][b] = c;
  }
  for (int k = 1; k < kSlices; ++k) {
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xff];
  }
  return t;
}
constexpr Tables kTables = MakeTables();

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  uint32_t c = ~crc;
  for (; size >= kSlices; size -= kSlices, data += kSlices) {
    const uint32_t low = Le32(data) ^ c;
    const uint32_t high = Le32(data + 4);
    c = kTables[7][low & 0xff] ^ kTables[6][(low >> 8) & 0xff] ^ kTables[5][(low >> 16) & 0xff] ^
        kTables[4][low >> 24] ^ kTables[3][high & 0xff] ^ kTables[2][(high >> 8) & 0xff] ^
        kTables[1][(high >> 16) & 0xff] ^ kTables[0][high >> 24];
  }
  for (; size > 0; --size, ++data) c = (c >> 8) ^ kTables[0][(c ^ *data) & 0xff];
  return ~c;
}

}  // namespace nordax
