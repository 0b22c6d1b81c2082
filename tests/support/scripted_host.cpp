/*
 * Plays the host's part from a script and logs the show's requests. Delays, key tests and screen
 * copies drive the virtual clock, whose ticks call OnTick to record frames and run the test's
 * callback. Blocks come from the real heap but are charged to heap_free, so a test can make it run
 * out.
 */
#include "support/scripted_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/clock/time_of_day.h"
#include "host/output/frame_sink.h"

namespace nordax {

ScriptedHost::ScriptedHost(uint32_t period_us) : clock_(period_us) {
  clock_.SetTickHandler([this](uint64_t) { OnTick(); });
}

ScriptedHost::~ScriptedHost() {
  // Frees what the show has not given back.
  for (void* block : held_) std::free(block);
}

void ScriptedHost::OnTick() {
  // Ticks before Attach or in text mode are not counted as frames.
  if (adapter_ == nullptr || adapter_->mode != kGraphicsMode) return;
  if (record_frames) {
    frames.push_back(
        {frame_count, acts.empty() ? 0 : acts.back(), ScreenCrc(*adapter_), PaletteCrc(*adapter_)});
  }
  if (on_frame) on_frame(*this);
  ++frame_count;
}

void ScriptedHost::ActBegins(int act) {
  acts.push_back(act);
  if (on_act) on_act(*this, act);
}

void ScriptedHost::DelayMs(uint16_t ms) {
  delays_ms += ms;
  clock_.Delay(ms);
}

TimeOfDay ScriptedHost::ReadTimeOfDay() {
  return VirtualTimeOfDay(start_time_us, clock_.now());
}

bool ScriptedHost::KeyWaiting() {
  clock_.KeyTest();
  ++key_tests;
  // Runs before the answer is worked out, so a callback can add a key that this same test finds.
  // The key stays queued for ReadLine.
  if (on_key_test) on_key_test(*this);
  return key_at_test != 0 && key_tests >= key_at_test && !keys.empty();
}

void ScriptedHost::ReadLine() {
  std::string line;
  for (;;) {
    if (keys.empty()) {
      read_line_waited = true;  // a person would now type up to Enter
      break;
    }
    const uint8_t key = keys.front();
    keys.pop_front();
    if (key == '\r' || key == '\n') break;
    line += static_cast<char>(key);
  }
  events.push_back("readline " + line);
}

void ScriptedHost::VideoModeSelected(uint8_t mode) {
  events.push_back("mode " + std::to_string(mode));
}

void ScriptedHost::ScreenCopied() {
  ++copies;
  clock_.ScreenCopied();
}

// aligned_alloc gets a multiple of 64: 37000 becomes 37056. The budget is charged the size asked
// for.
void* ScriptedHost::AllocateBlock(uint16_t size) {
  if (int32_t{size} > heap_free) {
    events.push_back("alloc failed " + std::to_string(size));
    return nullptr;
  }
  heap_free -= size;
  // On a cache line, as the program's own heap gives it.
  void* block = std::aligned_alloc(64, (size_t{size} + 64) / 64 * 64);
  std::memset(block, 0xA5, size);  // contents undefined: nobody may rely on zeros
  held_.push_back(block);
  events.push_back("alloc " + std::to_string(size));
  return block;
}

void ScriptedHost::FreeBlock(void* block, uint16_t size) {
  heap_free += size;
  // The block must still be held, since erase needs a valid position.
  held_.erase(std::find(held_.begin(), held_.end(), block));
  std::free(block);
  events.push_back("free " + std::to_string(size));
}

}  // namespace nordax
