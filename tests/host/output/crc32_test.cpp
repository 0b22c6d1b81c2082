#include "host/output/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace nordax {
namespace {

// Crc32 (libdeflate's where the build has it) and our own table form both.
struct Form {
  const char* name;
  uint32_t (*crc)(const uint8_t*, size_t, uint32_t);
};
constexpr Form kForms[] = {{"Crc32", Crc32}, {"TableCrc32", TableCrc32}};

TEST(Crc32Test, EachFormMatchesZlibOnEveryLengthAndAlignment) {
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  std::mt19937 random(3);
  std::vector<uint8_t> bytes(64000 + 64);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    EXPECT_EQ(form.crc(check, sizeof check, 0), 0xcbf43926u);  // the standard check value
    EXPECT_EQ(form.crc(nullptr, 0, 0), 0u);
    for (size_t size :
         {size_t{1}, size_t{7}, size_t{15}, size_t{16}, size_t{17}, size_t{768}, size_t{64000}}) {
      for (size_t offset = 0; offset < 16; ++offset) {
        const uint8_t* data = bytes.data() + offset;
        ASSERT_EQ(form.crc(data, size, 0), crc32(0L, data, static_cast<uInt>(size)))
            << size << " at " << offset;
      }
    }
    // Continuing from the CRC of the bytes before gives the CRC of the whole.
    for (size_t split = 0; split < 40; ++split) {
      ASSERT_EQ(form.crc(bytes.data() + split, 100 - split, form.crc(bytes.data(), split, 0)),
                crc32(0L, bytes.data(), 100))
          << split;
    }
  }
}

// Random contents, lengths, alignments and starting CRCs, and the screens
// the show mostly makes: all 0s, all 255s.
TEST(Crc32Test, EachFormMatchesZlibOnRandomBuffers) {
  std::mt19937 random(14);
  std::vector<uint8_t> bytes(70000);
  for (int round = 0; round < 300; ++round) {
    const int fill = round % 3;
    for (auto& b : bytes) {
      b = fill == 0 ? static_cast<uint8_t>(random()) : fill == 1 ? uint8_t{0} : uint8_t{255};
    }
    const size_t offset = random() % 64;
    const size_t size = round < 100 ? random() % 300 : random() % (bytes.size() - offset);
    const auto start = static_cast<uint32_t>(random());
    const uint32_t want =
        static_cast<uint32_t>(crc32(start, bytes.data() + offset, static_cast<uInt>(size)));
    for (const Form& form : kForms) {
      ASSERT_EQ(form.crc(bytes.data() + offset, size, start), want)
          << form.name << ": round " << round << ", " << size << " bytes at " << offset;
    }
  }
}

}  // namespace
}  // namespace nordax
