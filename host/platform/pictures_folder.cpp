#include <sstream>
#include <string>

#include "host/platform/environment.h"

namespace nordax {

// user-dirs.dirs holds lines such as XDG_PICTURES_DIR="$HOME/Pictures": a
// path of its own, or one under $HOME.
std::string PicturesFolderFrom(std::string_view user_dirs, const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::istringstream lines{std::string(user_dirs)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) value.replace(0, 5, home);
    while (value.size() > 1 && value.ends_with('/')) value.pop_back();
    // "$HOME/" alone means none: the desktop keeps no such folder.
    if (!value.empty() && value != home) return value;
  }
  return home + "/Pictures";
}

}  // namespace nordax
