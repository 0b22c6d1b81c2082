#include <gtest/gtest.h>

#include <string>

#include "support/program.h"

namespace nordax::testing {
namespace {

// The whole headless show: its console text, and every frame, screen and
// palette, against the checksums kept in the tree. A change here must be
// understood before the file is made anew.
TEST(GoldenTest, TheWholeShowMatchesItsChecksumsAndText) {
  TempDir dir;
  const RunResult r = RunNordax({"--checksums", dir / "show.checksums"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kCaptionAndClosing);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> got = ReadLines(dir / "show.checksums");
  const std::vector<std::string> want = GoldenChecksums();
  ASSERT_FALSE(want.empty());
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_LT(i, got.size()) << "the show ended early, before frame line " << i + 1;
    ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1
                               << " (frame act screen palette)";
  }
  EXPECT_EQ(got.size(), want.size()) << "the show has more frames than the golden file";
}

}  // namespace
}  // namespace nordax::testing
