#pragma once

#include <string>

namespace nordax {

// What the window says in its title bar: its name, and what it is doing
// where that is not plain to see (a launch from the desktop's menu shows no
// terminal, where the show's text and the program's messages go too).
struct TitleState {
  bool paused = false;       // Pause holds the show until a key
  bool readingLine = false;  // after an abort: the line read, which Enter ends
  bool heldEnd = false;      // --hold: the last screen kept until a key
  std::string notice;        // a picture saved, or why it could not be; empty: none
};

std::string WindowTitle(const TitleState& state);

}  // namespace nordax
