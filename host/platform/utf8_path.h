#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nordax {

// The program keeps every name as UTF-8; std::filesystem reads a plain
// string in the system's code page, which on Windows is not UTF-8. These
// convert by the UTF-8 the names are, wherever the program runs.
inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace nordax
