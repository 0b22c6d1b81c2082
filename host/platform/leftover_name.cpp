#include "host/platform/leftovers.h"

#include <cctype>
#include <optional>
#include <string>

#include "host/platform/process.h"

namespace nordax {
namespace {

// mkstemp's letters, and those of our own suffixes on Windows.
bool IsSuffixLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::string_view kMark = ".nordax-";
constexpr size_t kSuffix = 6;
constexpr size_t kMostPidDigits = 10;

// What stands before the six letters, when the name is one of ours.
std::optional<std::string_view> StemOf(std::string_view name) {
  if (name.size() < 1 + 1 + kMark.size() + kSuffix || name[0] != '.') return std::nullopt;
  for (char c : name.substr(name.size() - kSuffix)) {
    if (!IsSuffixLetter(c)) return std::nullopt;
  }
  return name.substr(0, name.size() - kSuffix);
}

// "pPID-" at the end of a stem: the PID and the characters it takes, or
// none (pid 0).
struct Owner {
  long pid = 0;
  size_t length = 0;
};

Owner OwnerAtEnd(std::string_view stem) {
  if (!stem.ends_with('-')) return {};
  stem.remove_suffix(1);
  size_t digits = 0;
  while (digits < stem.size() && digits <= kMostPidDigits &&
         std::isdigit(static_cast<unsigned char>(stem[stem.size() - 1 - digits]))) {
    ++digits;
  }
  if (digits == 0 || digits > kMostPidDigits || stem.size() <= digits ||
      stem[stem.size() - 1 - digits] != 'p') {
    return {};
  }
  return {std::stol(std::string(stem.substr(stem.size() - digits))), digits + 2};
}

bool MarkedStem(std::string_view stem) {
  constexpr std::string_view kParts = "parts-";
  stem.remove_suffix(OwnerAtEnd(stem).length);
  if (stem.ends_with(kParts)) stem.remove_suffix(kParts.size());
  return stem.ends_with(kMark) && stem.size() > 1 + kMark.size();
}

}  // namespace

bool IsLeftoverName(std::string_view name) {
  const std::optional<std::string_view> stem = StemOf(name);
  return stem && MarkedStem(*stem);
}

long LeftoverOwner(std::string_view name) {
  const std::optional<std::string_view> stem = StemOf(name);
  return stem && MarkedStem(*stem) ? OwnerAtEnd(*stem).pid : 0;
}

std::string LeftoverPattern(const std::string& dir, const std::string& name) {
  // A name of NAME_MAX bytes still gets a temporary one.
  constexpr size_t kMostStem = 200;
  std::string pattern = dir + "/." + name.substr(0, kMostStem) + std::string(kMark);
  if (!CanLockFiles()) pattern += "p" + std::to_string(OwnProcess()) + "-";
  return pattern + "XXXXXX";
}

}  // namespace nordax
