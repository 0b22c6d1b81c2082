/*
 * Passes line input and text to the shared keyboard and console, and block requests to the process
 * heap; text takes its colour from the attached adapter, so Attach must come before WriteLine.
 */
#include "host/terminal/terminal_host.h"

#include "machine/vga.h"
#include "host/terminal/process_heap.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"

namespace nordax {

void TerminalHost::ReadLine() {
  // The namespace is needed: unqualified, the name would find this member, not the free function.
  nordax::ReadLine(keyboard_, console_);
}

void TerminalHost::WriteLine(std::string_view cp437) {
  console_.WriteLine(cp437, adapter_->dac[7]);
}

void TerminalHost::RecolourConsoleIfText(uint8_t index) {
  if (index == 7 && adapter_->mode == kTextMode) console_.Recolour(adapter_->dac[7]);
}

int32_t TerminalHost::LargestFreeBlock() {
  return LargestFreeHeapBlock();
}
void* TerminalHost::AllocateBlock(uint16_t size) {
  return AllocateHeapBlock(size);
}
void TerminalHost::FreeBlock(void* block, uint16_t /*size*/) {
  FreeHeapBlock(block);
}

}  // namespace nordax
