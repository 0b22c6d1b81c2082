// PNG pictures through zlib alone, where libpng is not to be had (MinGW):
// the same chunks libpng writes for an indexed picture (IHDR, PLTE, one
// IDAT of unfiltered rows, IEND), so the pixels are the same.
#include <zlib.h>

#include <cstring>
#include <new>
#include <vector>

#include "host/png/png_writer.h"
#include "nordax/core.h"

namespace nordax {

bool PngOutputAvailable() {
  return true;
}

namespace {

// zlib's fastest level, as with libpng.
constexpr int kCompressionLevel = 1;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool EncodeIndexedPng(int width, int height, const uint8_t* pixels,
                      const std::array<DacEntry, 256>& palette, std::vector<uint8_t>& png) {
  try {
    png.clear();
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.insert(png.end(), kSignature, kSignature + sizeof kSignature);
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, plain
    PutChunk(png, "IHDR", header.data(), header.size());
    uint8_t colours[3 * 256];
    for (size_t i = 0; i < 256; ++i) {
      colours[3 * i] = static_cast<uint8_t>(Component8(palette[i].red));
      colours[3 * i + 1] = static_cast<uint8_t>(Component8(palette[i].green));
      colours[3 * i + 2] = static_cast<uint8_t>(Component8(palette[i].blue));
    }
    PutChunk(png, "PLTE", colours, sizeof colours);
    // Each row after its filter byte, 0: none.
    const auto row = static_cast<size_t>(width);
    std::vector<uint8_t> rows((row + 1) * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
      rows[y * (row + 1)] = 0;
      std::memcpy(&rows[y * (row + 1) + 1], pixels + y * row, row);
    }
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()),
                  kCompressionLevel) != Z_OK) {
      return false;
    }
    PutChunk(png, "IDAT", packed.data(), packed_size);
    PutChunk(png, "IEND", nullptr, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace nordax
