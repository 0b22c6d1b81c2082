#include "app/option_docs.h"

#include <string_view>

#include "app/options.h"
#include "host/video/video_formats.h"

namespace nordax {
namespace {

constexpr size_t kHelpWidth = 80;
constexpr size_t kHelpIndent = 25;

std::string Synopsis(const OptionRow& row) {
  std::string s(row.name);
  if (!row.value.empty()) s += " " + std::string(row.value);
  return s;
}

// Words of `text` filled into lines of at most kHelpWidth columns, each after
// kHelpIndent spaces but the first, which continues `line`.
void Fill(std::string& out, std::string line, std::string_view text) {
  size_t at = 0;
  bool first_word = true;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    if (!first_word && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line = std::string(kHelpIndent, ' ');
      first_word = true;
    }
    if (!first_word) line += ' ';
    line += word;
    first_word = false;
    at = end + 1;
  }
  out += line + "\n";
}

// Markup to troff: **bold**, *italic*; hyphens and backslashes escaped, and
// the two signs the texts use spelt as troff names them.
std::string Troff(std::string_view text) {
  std::string out;
  bool bold = false, italic = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (text.substr(i, 2) == "**") {
      out += bold ? "\\fR" : "\\fB";
      bold = !bold;
      ++i;
    } else if (c == '*') {
      out += italic ? "\\fR" : "\\fI";
      italic = !italic;
    } else if (c == '.' && text.substr(i + 1, 1) == " " && i + 2 < text.size() &&
               text[i + 2] >= 'A' && text[i + 2] <= 'Z') {
      out += ".\n";  // a sentence ends at a line's end, as troff expects
      ++i;
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else if (text.substr(i, 2) == "\u00d7") {
      out += "\\(mu";
      ++i;
    } else if (text.substr(i, 3) == "\u2264") {
      out += "\\(<=";
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// A table cell's text, its pipes escaped.
std::string EscapeCell(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// A document's text with the facts in place, as the core and the outputs
// have them: {videos} is every ending of the video table, {acts} the number
// of the last act, {fps} the default tick rate and {fps range} its range.
std::string WithFacts(std::string_view text) {
  const std::pair<std::string_view, std::string> facts[] = {
      {"{videos}", VideoEndings()},
      {"{acts}", std::to_string(kActCount)},
      {"{fps range}", std::to_string(kLowestFps) + " to " + std::to_string(kHighestFps)},
      {"{fps}", std::to_string(kDefaultFps)},
  };
  std::string out(text);
  for (const auto& [mark, value] : facts) {
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at)) {
      out.replace(at, mark.size(), value);
      at += value.size();
    }
  }
  return out;
}

// The options the program built for node plays with: neither the window's
// nor the pictures'.
bool UnderNode(const OptionRow& row) {
  return !row.help.starts_with("window") && row.name != "--record";
}

}  // namespace

std::string HelpOf(const OptionRow& row) {
  return WithFacts(row.help);
}

std::string UsageText(Program program) {
  std::string out =
      program == Program::kNative
          ? "Usage: nordax [OPTION]...\n"
            "Plays the show: in a window, with this terminal as its text console.\n"
            "Any key aborts it; it then waits for Enter. An option given twice keeps its\n"
            "last value.\n\n"
          : "Usage: node nordax.js [OPTION]...\n"
            "Plays the show under node, on the virtual clock: its text on standard output\n"
            "(--headless), its checksums into a file (--checksums FILE). There is no\n"
            "window and no keyboard; pictures and videos are the native program's.\n"
            "An option given twice keeps its last value.\n\n";
  for (const OptionRow& row : OptionTable()) {
    if (program == Program::kNode && !UnderNode(row)) continue;
    std::string head = "  " + Synopsis(row);
    if (!row.alias.empty()) head += ", " + std::string(row.alias);
    if (head.size() + 1 > kHelpIndent) {
      out += head + "\n";
      head = std::string(kHelpIndent, ' ');
    } else {
      head.resize(kHelpIndent, ' ');
    }
    Fill(out, head, HelpOf(row));
  }
  if (program == Program::kNative) {
    out +=
        "\nIn the window: Alt+Enter toggles full screen; PrtSc or Ctrl+F5 saves the\n"
        "picture as nordax-NNNN.png; Pause holds the show until the next key, which\n"
        "goes nowhere; closing the window ends the show.\n";
  }
  out +=
      "\nExit codes: 0 at the end of the show or after an abort by a key; 1 when the\n"
      "host cannot do what was asked; 2 for a bad command line; " +
      std::to_string(ExitCodeOf(Ending::kOutOfMemory)) +
      " when a work\n"
      "buffer cannot be had (no output is kept); 128 + the signal after SIGHUP,\n"
      "SIGINT, SIGQUIT, SIGTERM and the other signals that end a program (129,\n"
      "130, 131, 143, ...).\n";
  return out;
}

std::string ManualOptions() {
  std::string out;
  for (const OptionRow& row : OptionTable()) {
    out += ".TP\n\\fB" + Troff(row.name) + "\\fR";
    if (!row.value.empty()) out += " \\fI" + Troff(row.value) + "\\fR";
    if (!row.alias.empty()) out += ", \\fB" + Troff(row.alias) + "\\fR";
    out += "\n" + Troff(WithFacts(row.manual)) + "\n";
  }
  return out;
}

std::string ReadmeOptionsTable() {
  std::string out =
      "| option | meaning |\n"
      "|---|---|\n"
      "| (none) | window + terminal, real clock, " +
      std::to_string(kDefaultFps) + " frame ticks a second |\n";
  for (const OptionRow& row : OptionTable()) {
    std::string name = "`" + Synopsis(row) + "`";
    if (!row.alias.empty()) name += ", `" + std::string(row.alias) + "`";
    out += "| " + name + " | " + EscapeCell(HelpOf(row)) + " |\n";
  }
  return out;
}

}  // namespace nordax
