// The documents made from the option table: the manual page that is built,
// the README's table, and --help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/option_docs.h"
#include "app/options.h"
#include "support/program.h"

namespace nordax::testing {
namespace {

// Looks for each name in bold on the line after a .TP macro, so a name that occurs only in running
// text does not count.
TEST(ManualTest, TheBuiltPageHasEveryOptionAndNoMarkupLeft) {
  const std::string manual = ReadFile(NORDAX_MANUAL);
  ASSERT_FALSE(manual.empty()) << NORDAX_MANUAL;
  for (const OptionRow& row : OptionTable()) {
    std::string troff;  // troff spells each hyphen of an option "\-"
    // A name such as --fps becomes \-\-fps, which the page must hold as \fB\-\-fps\fR.
    for (char c : row.name) troff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(".TP\n\\fB" + troff + "\\fR"), std::string::npos) << row.name;
  }
  for (const char* leftover : {"@", "**", "\u00d7", "\u2264"}) {
    EXPECT_EQ(manual.find(leftover), std::string::npos) << leftover;
  }
}

// groff reads the page without a warning.
TEST(ManualTest, GroffFormatsThePageWithoutWarnings) {
  const RunResult r =
      ::nordax::testing::Run("/usr/bin/groff", {"-man", "-ww", "-z", NORDAX_MANUAL});
  if (r.exitCode == -1) GTEST_SKIP() << "needs groff";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
}

TEST(ManualTest, TheReadmeTableIsTheOneMadeFromTheOptions) {
  const std::string readme = ReadFile(std::string(NORDAX_SOURCE_DIR) + "/README.md");
  const std::string begin = "<!-- options: made by nordax_docs readme -->\n";
  const size_t from = readme.find(begin);
  ASSERT_NE(from, std::string::npos) << "the README marks its table of options";
  const size_t to = readme.find("<!-- /options -->", from);
  ASSERT_NE(to, std::string::npos);
  // The start marker includes its line break, so the compared text begins on the next line and
  // runs right up to the end marker.
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), ReadmeOptionsTable())
      << "remake it: ./build/app/nordax_docs readme";
}

TEST(ManualTest, HelpFitsEightyColumns) {
  std::istringstream lines(UsageText());
  // The size is in bytes, so a character outside ASCII counts more than once; exactly 80 passes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The window's keys are named in --help and in the manual.
TEST(ManualTest, HelpAndManualNameTheWindowKeys) {
  const std::string manual = ReadFile(NORDAX_MANUAL);
  for (const char* key : {"Alt+Enter", "PrtSc", "Ctrl+F5", "Pause"}) {
    EXPECT_NE(UsageText().find(key), std::string::npos) << key;
    EXPECT_NE(manual.find(key), std::string::npos) << key;
  }
  for (const char* section : {".SH FILES", ".SH SEE ALSO\n.BR retroarch (6),"}) {
    EXPECT_NE(manual.find(section), std::string::npos) << section;
  }
}

}  // namespace
}  // namespace nordax::testing
