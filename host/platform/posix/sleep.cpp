/*
 * Blocks the calling thread for at least `us` microseconds.
 */
#include "host/platform/sleep.h"

#include <chrono>
#include <thread>

namespace nordax {

void SleepForUs(uint64_t us) {
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace nordax
