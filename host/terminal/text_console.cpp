/*
 * Carries out the show's console events on a stdio stream: coloured and redrawn on a terminal,
 * plain lines elsewhere. Apply hands each event to the public method for it. Those methods ignore
 * the results of their single writes and end in Flush, which finds any failure. On a terminal
 * lines_, echo_ and colour_ mirror what is displayed, so that Recolour can write it again.
 */
#include "host/terminal/text_console.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "host/host_error.h"
#include "host/platform/signals.h"
#include "host/platform/write_all.h"
#include "host/text/cp437.h"

namespace nordax {

TextConsole::TextConsole(std::FILE* out, bool is_terminal) : out_(out), isTerminal_(is_terminal) {}

void TextConsole::PutColoured(const std::string& utf8, DacEntry c) {
  std::fprintf(out_, "\x1b[38;2;%d;%d;%dm%s\x1b[0m", Component8(c.red), Component8(c.green),
               Component8(c.blue), utf8.c_str());
}

void TextConsole::Flush() {
  if (closed_) throw HostError("cannot write to standard output: it is closed");
  // ferror stays set after an earlier fputs or fprintf has failed, even when fflush has nothing
  // left to write.
  if (std::fflush(out_) == 0 && std::ferror(out_) == 0) return;
  const int error = LastWriteError();
  ThrowIfStopped();  // the write was cut short by the signal that ends the program
  throw HostError(std::string("cannot write to standard output: ") +
                  (error != 0 ? std::strerror(error) : "write failed"));
}

void TextConsole::Apply(std::span<const ConsoleEvent> events) {
  for (const ConsoleEvent& e : events) {
    switch (e.kind) {
      case ConsoleEvent::Kind::kModeSet:
        ModeSelected();
        break;
      case ConsoleEvent::Kind::kLine:
        WriteLine(e.text, e.colour);
        break;
      case ConsoleEvent::Kind::kRecolour:
        Recolour(e.colour);
        break;
      case ConsoleEvent::Kind::kEcho:
        // An event without text echoes a space.
        Echo(e.text.empty() ? ' ' : e.text[0]);
        break;
      case ConsoleEvent::Kind::kBackspace:
        EchoBackspace();
        break;
      case ConsoleEvent::Kind::kLineEnd:
        EchoEnd();
        break;
    }
  }
}

void TextConsole::WriteLine(std::string_view cp437, DacEntry colour) {
  std::string utf8 = Cp437ToUtf8(cp437);
  if (isTerminal_) {
    // Recorded so that a later Echo uses this colour and Recolour can tell whether it changes.
    colour_ = colour;
    PutColoured(utf8, colour);
    std::fputs("\n", out_);
    lines_.push_back(std::move(utf8));
  } else {
    std::fputs(utf8.c_str(), out_);
    std::fputs("\n", out_);
  }
  Flush();
}

void TextConsole::ModeSelected() {
  lines_.clear();
  echo_.clear();
  if (!isTerminal_) return;
  // Colours are reset before the erase, since many terminals fill the cleared screen with the
  // current background.
  std::fputs("\x1b[0m\x1b[H\x1b[2J", out_);
  Flush();
}

void TextConsole::Recolour(DacEntry colour) {
  if (!isTerminal_ || colour == colour_) return;
  // Noted even when there are no lines to rewrite, because the next Echo takes its colour from
  // here.
  colour_ = colour;
  if (lines_.empty()) return;
  // Up to the first line since the switch, rewrite each, and end where we were.
  std::fprintf(out_, "\r\x1b[%zuA", lines_.size());
  // With three lines the cursor has gone up three rows, and the three newlines bring it back down.
  for (const std::string& line : lines_) {
    std::fputs("\x1b[2K", out_);
    PutColoured(line, colour);
    std::fputs("\n", out_);
  }
  // The cursor is now at the start of the typed line; writing the same text over it changes the
  // colour and leaves the cursor after its last character.
  if (!echo_.empty()) PutColoured(echo_, colour);
  Flush();
}

void TextConsole::Echo(char c) {
  if (!isTerminal_) return;
  echo_ += c;
  PutColoured(std::string(1, c), colour_);
  Flush();
}

void TextConsole::EchoBackspace() {
  // With nothing typed there is nothing to erase, and the cursor must not back into other text.
  if (!isTerminal_ || echo_.empty()) return;
  echo_.pop_back();
  // "\b" only moves the cursor, so a space blanks the character and a second "\b" steps back
  // again.
  std::fputs("\b \b", out_);
  Flush();
}

void TextConsole::EchoEnd() {
  if (!isTerminal_) return;
  echo_.clear();
  std::fputs("\n", out_);
  Flush();
}

}  // namespace nordax
