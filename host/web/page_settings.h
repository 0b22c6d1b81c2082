#pragma once

#include <cstdint>
#include <optional>

namespace nordax {

// How the page plays the show, from its address's query.
struct PageSettings {
  uint32_t fps = 70;
  // The virtual clock, as the headless program has it, starting at this time
  // of day; otherwise the real clock.
  std::optional<uint64_t> virtual_start_us;
  // Run the virtual clock as fast as it can up to this frame and hold it there.
  std::optional<uint64_t> stop_frame;
};

}  // namespace nordax
