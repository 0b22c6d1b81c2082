// What the window's title says, and where its pictures go from the menu.
#include "host/desktop/window_title.h"

#include <gtest/gtest.h>

#include "host/platform/environment.h"

namespace nordax {
namespace {

// Each test runs a table of cases through one function. WindowTitle joins its parts with " - ":
// the program's name, then what the show waits for, then the notice, so a state with nothing set
// gives the bare name.
TEST(WindowTitleTest, SaysWhatTheShowWaitsForThenTheNews) {
  const struct {
    TitleState state;
    const char* title;
  } cases[] = {
      {{}, "nordax"},
      {{.paused = true}, "nordax - paused: any key goes on"},
      {{.readingLine = true}, "nordax - the show was stopped: Enter ends it"},
      {{.heldEnd = true}, "nordax - the end: any key closes the window"},
      {{.notice = "picture saved as nordax-0001.png"}, "nordax - picture saved as nordax-0001.png"},
      {{.paused = true, .notice = "picture not saved: full"},
       "nordax - paused: any key goes on - picture not saved: full"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowTitle(c.state), c.title);
}

// The value counts only in quotes; $HOME in it becomes the home passed in, and a slash at its end
// is dropped, so /data/pics/ gives /data/pics. Without such a line the folder is Pictures under
// the home.
TEST(PicturesFolderTest, TheDesktopsFolderOrTheHomesPictures) {
  const struct {
    const char* userDirs;
    const char* folder;
  } cases[] = {
      {"", "/home/u/Pictures"},
      {"# a comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics/\"\n", "/data/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/u/Pictures"},  // none kept
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", "/home/u/Pictures"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturesFolderFrom(c.userDirs, "/home/u"), c.folder) << c.userDirs;
  }
}

}  // namespace
}  // namespace nordax
