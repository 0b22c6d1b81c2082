#include "host/desktop/window_title.h"

namespace nordax {

// What the show waits for, then the newest news. Plain ASCII: a window
// manager that reads the old WM_NAME reads it as Latin-1.
std::string WindowTitle(const TitleState& state) {
  std::string title = "nordax";
  if (state.paused) {
    title += " - paused: any key goes on";
  } else if (state.readingLine) {
    title += " - the show was stopped: Enter ends it";
  } else if (state.heldEnd) {
    title += " - the end: any key closes the window";
  }
  if (!state.notice.empty()) title += " - " + state.notice;
  return title;
}

}  // namespace nordax
