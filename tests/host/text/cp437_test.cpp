#include "host/text/cp437.h"

#include <gtest/gtest.h>

namespace nordax {
namespace {

TEST(Cp437Test, TheShowsTwoSpecialLetters) {
  EXPECT_EQ(Cp437ToUtf8("-\xEF"
                        "d"),
            "-\xE2\x88\xA9"
            "d");                                            // the intersection sign
  EXPECT_EQ(Cp437ToUtf8("avbr\x94ts."), "avbr\xC3\xB6ts.");  // o with diaeresis
  EXPECT_EQ(Cp437ToUtf8("plain"), "plain");
}

}  // namespace
}  // namespace nordax
