#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "machine/host.h"
#include "machine/vga.h"
#include "host/clock/frame_clock.h"

namespace nordax {

// A host for tests: the virtual clock of the headless host, keys that arrive
// when the script says, a heap of a fixed size, and a record of everything
// the show asked of it.
class ScriptedHost : public Host {
 public:
  struct Frame {
    uint64_t number;
    int act;
    uint32_t screen_crc;
    uint32_t palette_crc;
  };

  explicit ScriptedHost(uint32_t period_us = 14286);
  ~ScriptedHost() override;

  // --- The script.
  uint64_t start_time_us = 12ull * 3600 * 1'000'000;
  // The key test with this number (from 1) and all later ones find `keys`.
  uint64_t key_at_test = 0;
  std::deque<uint8_t> keys;
  // Bytes the heap can still give; LargestFreeBlock reports it.
  int32_t heap_free = 1 << 30;
  // Keep a checksum of every frame (costly; off for quick tests).
  bool record_frames = false;
  // Called at every key test, after the count moves on, before the answer.
  std::function<void(ScriptedHost&)> on_key_test;
  // Called as each act begins.
  std::function<void(ScriptedHost&, int act)> on_act;
  // Called at every frame tick in graphics mode, before frame_count moves on.
  std::function<void(ScriptedHost&)> on_frame;

  // --- What the show did.
  std::vector<std::string> lines;   // console lines, code page 437
  std::vector<std::string> events;  // "alloc N", "free N", "mode N", "readline ..."
  std::vector<int> acts;            // acts in the order begun
  std::vector<Frame> frames;
  uint64_t key_tests = 0;
  uint64_t copies = 0;
  uint64_t delays_ms = 0;
  uint64_t palette_writes = 0;
  uint64_t frame_count = 0;
  bool read_line_waited = false;  // ReadLine ran out of keys before Enter

  const Adapter& adapter() const { return *adapter_; }
  uint64_t now_us() const { return clock_.now(); }

  void Attach(const Adapter& adapter) override { adapter_ = &adapter; }
  void DelayMs(uint16_t ms) override;
  TimeOfDay ReadTimeOfDay() override;
  bool KeyWaiting() override;
  void ReadLine() override;
  void WriteLine(std::string_view cp437) override { lines.emplace_back(cp437); }
  void VideoModeSelected(uint8_t mode) override;
  void PaletteWritten(uint8_t) override { ++palette_writes; }
  void ScreenCopied() override;
  int32_t LargestFreeBlock() override { return heap_free; }
  void* AllocateBlock(uint16_t size) override;
  void FreeBlock(void* block, uint16_t size) override;
  void ActBegins(int act) override;

 private:
  void OnTick();

  const Adapter* adapter_ = nullptr;
  FrameClock clock_;
  std::vector<void*> held_;
};

}  // namespace nordax
