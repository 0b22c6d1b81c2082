#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nordax {

// The encoders a video may be cut into: NORDAX_VIDEO_PARTS when it is set
// (1 to 64; 1 is one encoder fed as the show plays), otherwise one for each
// processor this process may run on, at most 16. `error` says what is wrong
// with a setting that is not a number in range.
int VideoPartsWanted(std::string& error);

// Frames [first, end) of a video's frame list.
struct FrameRange {
  size_t first;
  size_t end;
  friend bool operator==(const FrameRange&, const FrameRange&) = default;
};

// Cuts frames with these costs into at most `parts` runs that follow on,
// each at least `min_frames` long (so fewer parts for a short video), with
// sums of cost as even as a cut between frames allows: each cut falls where
// the running cost passes the next whole share.
std::vector<FrameRange> BalancedRanges(std::span<const double> costs, int parts, size_t min_frames);

}  // namespace nordax
