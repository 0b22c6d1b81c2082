#include "host/output/checksum_sink.h"
#include "host/output/crc32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/picture.h"
#include "support/program.h"

namespace nordax {
namespace {

std::string Line(uint64_t frame, uint32_t screen, uint32_t palette) {
  char line[64];
  std::snprintf(line, sizeof line, "%llu 1 %08x %08x", static_cast<unsigned long long>(frame),
                screen, palette);
  return line;
}

// The sink trusts the adapter's versions: bytes changed behind their back
// (which the show never does) leave the CRCs of the frame before, and a moved
// version brings the CRC of what is there now, screen and palette each on
// its own.
TEST(ChecksumSinkTest, AFrameThatWroteNothingReusesTheCrcsBefore) {
  testing::TempDir dir;
  PictureStore adapter;
  const uint32_t screen0 = ScreenCrc(adapter);
  const uint32_t palette0 = PaletteCrc(adapter);
  std::vector<std::string> want;
  {
    ChecksumSink sink(dir / "sums");
    sink.Frame(0, 1, adapter);
    want.push_back(Line(0, screen0, palette0));

    adapter.vga[100] = 7;
    adapter.dac[3].red = 9;
    sink.Frame(1, 1, adapter);
    want.push_back(Line(1, screen0, palette0));

    ++adapter.pixelsVersion;
    sink.Frame(2, 1, adapter);
    want.push_back(Line(2, ScreenCrc(adapter), palette0));

    ++adapter.paletteVersion;
    sink.Frame(3, 1, adapter);
    want.push_back(Line(3, ScreenCrc(adapter), PaletteCrc(adapter)));
    sink.Finish();
    sink.Commit();
  }
  ASSERT_NE(ScreenCrc(adapter), screen0);
  ASSERT_NE(PaletteCrc(adapter), palette0);
  EXPECT_EQ(testing::ReadLines(dir / "sums"), want);
}

}  // namespace
}  // namespace nordax
