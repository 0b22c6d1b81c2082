#include "host/platform/leftovers.h"

namespace nordax {
namespace {

// mkstemp's letters, and those of our own suffixes on Windows.
bool IsSuffixLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool IsLeftoverName(std::string_view name) {
  constexpr std::string_view kMark = ".nordax-";
  constexpr std::string_view kParts = "parts-";
  constexpr size_t kSuffix = 6;
  if (name.size() < 1 + 1 + kMark.size() + kSuffix || name[0] != '.') return false;
  for (char c : name.substr(name.size() - kSuffix)) {
    if (!IsSuffixLetter(c)) return false;
  }
  std::string_view stem = name.substr(0, name.size() - kSuffix);
  if (stem.ends_with(kParts)) stem.remove_suffix(kParts.size());
  return stem.ends_with(kMark) && stem.size() > 1 + kMark.size();
}

}  // namespace nordax
