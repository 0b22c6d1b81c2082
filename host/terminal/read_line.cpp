// The line read after an abort, the same on every keyboard.
#include "host/terminal/terminal_input.h"
#include "host/terminal/text_console.h"

namespace nordax {

void ReadLine(Keyboard& keyboard, TextConsole& console) {
  while (const std::optional<uint8_t> key = keyboard.WaitKey()) {
    if (*key == '\r' || *key == '\n') break;
    if (*key == 8 || *key == 127) {
      console.EchoBackspace();
    } else if (*key >= 32 && *key < 127) {
      console.Echo(static_cast<char>(*key));
    }
  }
  console.EchoEnd();
}

}  // namespace nordax
