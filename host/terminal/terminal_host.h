#pragma once

#include <cstdint>
#include <string_view>

#include "machine/host.h"

namespace nordax {

class Keyboard;
class TextConsole;

// What every host on a terminal shares: the terminal as the text console,
// line input from the keyboard buffer, and the process heap. The hosts add
// the clock and the picture.
class TerminalHost : public Host {
 public:
  TerminalHost(TextConsole& console, Keyboard& keyboard) : console_(console), keyboard_(keyboard) {}

  void Attach(const Adapter& adapter) override { adapter_ = &adapter; }
  void ReadLine() override;
  void WriteLine(std::string_view cp437) override;
  int32_t LargestFreeBlock() override;
  void* AllocateBlock(uint16_t size) override;
  void FreeBlock(void* block, uint16_t size) override;

 protected:
  // In text mode, register 7 is the colour of the console's text.
  void RecolourConsoleIfText(uint8_t index);

  const Adapter* adapter_ = nullptr;
  TextConsole& console_;
  Keyboard& keyboard_;
};

}  // namespace nordax
