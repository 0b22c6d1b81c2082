/*
 * Settles how many encoders may share a video and where its frame list is cut between them. The
 * count, from the environment or the processors, is only a ceiling that the cutter lowers for
 * short lists. The two functions share no state.
 */
#include "host/video/video_parts.h"

#include "host/platform/environment.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace nordax {
namespace {

constexpr int kMostParts = 64;
constexpr int kMostDefaultParts = 16;

}  // namespace

int VideoPartsWanted(std::string& error) {
  const char* setting = std::getenv("NORDAX_VIDEO_PARTS");
  if (setting == nullptr || *setting == '\0') {
    return std::min(ProcessorsAvailable(), kMostDefaultParts);
  }
  const std::string_view text = setting;
  int parts = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parts);
  // The end check refuses trailing characters: "4x" parses as 4 but stops early.
  if (failure != std::errc() || end != text.data() + text.size() || parts < 1 ||
      parts > kMostParts) {
    error = "NORDAX_VIDEO_PARTS is " + std::string(text) + ", not a number of parts from 1 to " +
            std::to_string(kMostParts);
    // Only `error` tells this 1 from a setting of 1.
    return 1;
  }
  return parts;
}

std::vector<FrameRange> BalancedRanges(std::span<const double> costs, int parts,
                                       size_t min_frames) {
  const size_t n = costs.size();
  if (n == 0) return {};
  // With min_frames 140, 300 frames allow 2 parts and 100 still get 1.
  const size_t most = std::max<size_t>(1, n / std::max<size_t>(1, min_frames));
  const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(parts, 1)), 1, most);
  double total = 0;
  for (const double c : costs) total += c;
  std::vector<FrameRange> ranges;
  size_t first = 0;
  double running = 0;
  for (size_t i = 0; i < n && ranges.size() + 1 < count; ++i) {
    // Never reset at a cut, so one late cut does not shift later shares.
    running += costs[i];
    const double share =
        total * static_cast<double>(ranges.size() + 1) / static_cast<double>(count);
    // Each part keeps min_frames, and leaves enough for the parts after it.
    const size_t left_after = n - (i + 1);
    const size_t parts_after = count - ranges.size() - 1;
    // Costs 6,1,1,1,1,1,1 in two parts have share 6: min_frames 2 delays the cut from frame 1 to
    // 2.
    if (running >= share && i + 1 - first >= min_frames && left_after >= parts_after * min_frames) {
      ranges.push_back({first, i + 1});
      first = i + 1;
    }
  }
  ranges.push_back({first, n});
  return ranges;
}

}  // namespace nordax
