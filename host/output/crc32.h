#pragma once

#include <cstddef>
#include <cstdint>

namespace nordax {

// The CRC-32 of zlib and PNG (reflected polynomial 0xedb88320), continuing
// from `crc`, the CRC of the bytes before: Crc32(b, n, Crc32(a, m)) is the
// CRC of a followed by b.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace nordax
