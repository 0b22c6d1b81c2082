#include "host/text/message.h"

#include <gtest/gtest.h>

namespace nordax {
namespace {

// What a message may echo: everything printable as it is, every control
// character (C0, DEL and C1) and every byte that is not UTF-8 spelled out.
TEST(MessageTest, PrintableSpellsOutWhatWouldDriveATerminal) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain name.mp4", "plain name.mp4"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b[31mred\x1b]0;title\x07", "\\x1b[31mred\\x1b]0;title\\x07"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"f\xc3\xb6rs\xc3\xb6k \xe2\x88\xa9 \xf0\x9f\x94\xa5",
       "f\xc3\xb6rs\xc3\xb6k \xe2\x88\xa9 \xf0\x9f\x94\xa5"},
      {"csi\xc2\x9b"
       "31m",
       "csi\\u009b31m"},  // C1 control written as UTF-8
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      {"raw\x9b"
       "31m",
       "raw\\x9b31m"},                     // a lone continuation byte
      {"cut\xe2\x88", "cut\\xe2\\x88"},    // a sequence cut short
      {"long\xc0\xaf", "long\\xc0\\xaf"},  // an overlong slash
      {"surrogate\xed\xa0\x80", "surrogate\\xed\\xa0\\x80"},
      {"beyond\xf4\x90\x80\x80", "beyond\\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace nordax
