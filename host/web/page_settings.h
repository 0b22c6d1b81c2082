#pragma once

#include <cstdint>
#include <optional>

namespace nordax {

// How the page plays the show, from its address's query.
struct PageSettings {
  uint32_t fps = 70;
  // The virtual clock, as the headless program has it, starting at this time
  // of day; otherwise the local time of day at the start.
  std::optional<uint64_t> virtual_start_us;
  // Run the virtual clock as fast as it can up to this frame and hold it there.
  std::optional<uint64_t> stop_frame;
  // Skip ahead to act first_act's first frame, play from there, and after
  // act last_act go straight to the ending.
  int first_act = 0;
  int last_act = 22;
};

}  // namespace nordax
