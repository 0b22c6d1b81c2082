#include "host/output/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace nordax {
namespace {

TEST(Crc32Test, MatchesZlibOnEveryLengthAndAlignment) {
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc32(check, sizeof check), 0xcbf43926u);  // the standard check value
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
  std::mt19937 random(3);
  std::vector<uint8_t> bytes(64000 + 64);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  for (size_t size :
       {size_t{1}, size_t{7}, size_t{15}, size_t{16}, size_t{17}, size_t{768}, size_t{64000}}) {
    for (size_t offset = 0; offset < 16; ++offset) {
      const uint8_t* data = bytes.data() + offset;
      ASSERT_EQ(Crc32(data, size), crc32(0L, data, static_cast<uInt>(size)))
          << size << " at " << offset;
    }
  }
  // Continuing from the CRC of the bytes before gives the CRC of the whole.
  for (size_t split = 0; split < 40; ++split) {
    ASSERT_EQ(Crc32(bytes.data() + split, 100 - split, Crc32(bytes.data(), split)),
              crc32(0L, bytes.data(), 100))
        << split;
  }
}

}  // namespace
}  // namespace nordax
