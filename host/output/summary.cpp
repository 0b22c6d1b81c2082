/*
 * Formats the closing line about a video from its frame count, frame rate and size.
 */
#include <cstdio>
#include <string>

#include "host/output/frame_sink.h"

namespace nordax {

std::string VideoSummary(const std::string& name, uint64_t frames, uint32_t fps, int64_t bytes) {
  // Adding half of fps rounds to the nearest hundredth: 9411 frames at 70 give 941135 / 70 =
  // 13444, shown as 2:14.44. An fps of 0 gives a length of 0.
  const uint64_t centiseconds = fps == 0 ? 0 : (frames * 100 + fps / 2) / fps;
  char text[160];
  std::snprintf(text, sizeof text, ": %llu:%02llu.%02llu of video, %llu frames",
                static_cast<unsigned long long>(centiseconds / 6000),
                static_cast<unsigned long long>(centiseconds / 100 % 60),
                static_cast<unsigned long long>(centiseconds % 100),
                static_cast<unsigned long long>(frames));
  std::string summary = name + text;
  if (bytes >= 0) {
    std::snprintf(text, sizeof text, ", %.1f MB", static_cast<double>(bytes) / 1e6);
    summary += text;
  }
  return summary;
}

}  // namespace nordax
