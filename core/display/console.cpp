/*
 * Queues a line as an event in register 7's colour and appends it to the text lines.
 */
#include "display/console.h"

#include <string>

#include "machine/stage.h"

namespace nordax {

void WriteLine(Stage& stage, std::string_view cp437) {
  stage.machine.console.push_back(
      {ConsoleEvent::Kind::kLine, std::string(cp437), stage.adapter.dac[7]});
  stage.machine.textLines.emplace_back(cp437);
}

}  // namespace nordax
