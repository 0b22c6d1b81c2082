#pragma once

#include <cstdint>
#include <string_view>

namespace nordax {

struct Adapter;

struct TimeOfDay {
  uint16_t hours = 0;
  uint16_t minutes = 0;
  uint16_t seconds = 0;
  uint16_t hundredths = 0;
};

// Everything the show takes from its platform. The show owns the adapter's
// memory and registers; the host shows them and supplies time, keys, the
// console and the heap. Real, headless and scripted hosts implement it.
class Host {
 public:
  virtual ~Host() = default;

  // The adapter whose screen memory and palette this host shows. Called once,
  // before anything else.
  virtual void Attach(const Adapter& adapter) = 0;

  // Time.
  virtual void DelayMs(uint16_t ms) = 0;
  virtual TimeOfDay ReadTimeOfDay() = 0;

  // Keyboard: KeyWaiting never takes the key; ReadLine takes keys up to Enter.
  virtual bool KeyWaiting() = 0;
  virtual void ReadLine() = 0;

  // Console: one line of code page 437 text and a line end.
  virtual void WriteLine(std::string_view cp437) = 0;

  // The adapter changed: a mode was selected (screen memory and palette are
  // already reset), a palette register was written, or one of the four
  // screen copies finished.
  virtual void VideoModeSelected(uint8_t mode) = 0;
  virtual void PaletteWritten(uint8_t index) = 0;
  virtual void ScreenCopied() = 0;

  // Heap. AllocateBlock returns nullptr when the heap cannot supply the block.
  virtual int32_t LargestFreeBlock() = 0;
  virtual void* AllocateBlock(uint16_t size) = 0;
  virtual void FreeBlock(void* block, uint16_t size) = 0;

  // The show is entering act 1 to 22 (its set-up, then its passes); frames
  // from now on belong to it.
  virtual void ActBegins(int act) = 0;
};

}  // namespace nordax
