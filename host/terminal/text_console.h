#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/player/console_view.h"
#include "nordax/core.h"

namespace nordax {

// The terminal as the show's text console. On a terminal it behaves like the
// adapter's text mode: a mode switch clears it, text takes the colour of
// palette register 7, and a change of that register recolours the lines
// written since the last switch. Elsewhere it writes plain lines. A write that
// fails (a full disk, a closed pipe) throws HostError.
class TextConsole : public ConsoleView {
 public:
  TextConsole(std::FILE* out, bool is_terminal);

  // Standard output was closed before the program began: every write fails.
  void Closed() { closed_ = true; }

  // What the show's console did in one step.
  void Apply(std::span<const ConsoleEvent> events) override;

  void WriteLine(std::string_view cp437, DacEntry colour);
  void ModeSelected();
  void Recolour(DacEntry colour);

  // Echo for line input; only a terminal shows it.
  void Echo(char c);
  void EchoBackspace();
  void EchoEnd();

 private:
  void Flush();
  void PutColoured(const std::string& utf8, DacEntry colour);

  std::FILE* out_;
  bool isTerminal_;
  bool closed_ = false;
  DacEntry colour_{42, 42, 42};
  std::vector<std::string> lines_;  // since the last mode switch, as UTF-8
  std::string echo_;                // the line being typed
};

}  // namespace nordax
