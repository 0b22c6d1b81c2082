#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/run_program.h"

namespace nordax::testing {
namespace {

// Every frame of the whole headless show, screen and palette, against the
// checksums kept in the tree. A change here must be understood before the
// file is made anew.
TEST(GoldenTest, TheWholeShowMatchesItsChecksums) {
  const std::string sums = TempDir() + "/show.checksums";
  const ProgramResult r = RunNordax("--checksums " + sums);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::istringstream got(ReadFile(sums));
  std::istringstream want(ReadFile(std::string(NORDAX_GOLDEN_DIR) + "/show.checksums"));
  std::string got_line, want_line;
  int line = 0;
  while (std::getline(want, want_line)) {
    ++line;
    ASSERT_TRUE(std::getline(got, got_line)) << "the show ended early, before frame line " << line;
    ASSERT_EQ(got_line, want_line)
        << "first difference at line " << line << " (frame act screen palette)";
  }
  EXPECT_FALSE(std::getline(got, got_line)) << "the show has more frames than the golden file";
  EXPECT_GT(line, 0);
}

}  // namespace
}  // namespace nordax::testing
