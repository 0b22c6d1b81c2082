// The manual page keeps up with the options the program takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/options.h"

namespace nordax {
namespace {

// A bold line (.B, .BI, .BR) that names the option as a word of its own.
bool HasItem(const std::string& manual, const std::string& option) {
  std::istringstream lines(manual);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(".B")) continue;
    const size_t at = line.find(" " + option);
    const size_t after = at + 1 + option.size();
    if (at != std::string::npos &&
        (after == line.size() || line[after] == ' ' || line[after] == ',')) {
      return true;
    }
  }
  return false;
}

TEST(ManualTest, DescribesEveryOptionOfTheHelpText) {
  std::ifstream in(NORDAX_MANUAL);
  ASSERT_TRUE(in) << NORDAX_MANUAL;
  std::stringstream manual;
  manual << in.rdbuf();
  const std::string usage = UsageText();
  const std::regex option(R"(\n  (--[a-z-]+))");
  int options = 0;
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
    ++options;
    const std::string name = (*it)[1];
    // troff spells each hyphen of an option "\-".
    const std::string troff = std::regex_replace(name, std::regex("-"), "\\-");
    EXPECT_TRUE(HasItem(manual.str(), troff)) << name;
  }
  EXPECT_GT(options, 5) << "the help text lists its options";
}

}  // namespace
}  // namespace nordax
