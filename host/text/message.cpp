/*
 * Writes the program's messages, errors as one escaped line on standard error. Printable walks the
 * text one UTF-8 sequence at a time, as measured by SequenceLength, and copies or escapes each.
 * ReportEnd and the failure path of PrintOut both go through PrintError, whereas the text PrintOut
 * is given goes to standard output unescaped.
 */
#include "host/text/message.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/host_error.h"
#include "host/platform/write_all.h"

namespace nordax {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t SequenceLength(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  auto continuation = [&](size_t i, uint8_t low = 0x80, uint8_t high = 0xbf) {
    // The bounds test comes first, so a sequence cut off by the end of the text counts as
    // malformed.
    return i < text.size() && byte(i) >= low && byte(i) <= high;
  };
  // Needs a non-empty text, which Printable's loop ensures.
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads 0xc0 and 0xc1 could only begin overlong forms, so they fall through to 0.
  if (lead >= 0xc2 && lead <= 0xdf) return continuation(1) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    // No overlong forms, no surrogates.
    const uint8_t low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
    // ED A0 80 would be the surrogate U+D800; its second byte is above 0x9f, so the result is 0.
    return continuation(1, low, high) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    // The limits keep the value from 0x10000 to 0x10FFFF.
    const uint8_t low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
    return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

void AppendHex(std::string& out, const char* prefix, uint8_t value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%s%02x", prefix, value);
  out += hex;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = SequenceLength(text);
    const auto first = static_cast<uint8_t>(text[0]);
    if (length == 0) {
      AppendHex(out, "\\x", first);
      // Only one byte is dropped, so a valid character right after a broken lead survives: E2 41
      // becomes \xe2A.
      text.remove_prefix(1);
      continue;
    }
    if (first == '\n') {
      out += "\\n";
    } else if (first == '\r') {
      out += "\\r";
    } else if (first == '\t') {
      out += "\\t";
    } else if (first < 0x20 || first == 0x7f) {
      AppendHex(out, "\\x", first);
    } else if (first == 0xc2 && static_cast<uint8_t>(text[1]) < 0xa0) {
      AppendHex(out, "\\u00", static_cast<uint8_t>(text[1]));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

void PrintError(std::string_view message) {
  std::fprintf(stderr, "nordax: %s\n", Printable(message).c_str());
}

int PrintOut(const std::string& text) {
  // fputs may only fill the buffer, so a full disk can show first at fflush.
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  PrintError(std::string("cannot write to standard output: ") + std::strerror(LastWriteError()));
  return kExitHostFailure;
}

std::string_view EndMessage(Ending ending) {
  return ending == Ending::kOutOfMemory ? "not enough memory for a work buffer" : "";
}

void ReportEnd(Ending ending, bool had_outputs) {
  const std::string_view message = EndMessage(ending);
  // An empty message means an end that needs no word, even when there were outputs.
  if (message.empty()) return;
  PrintError(std::string(message) + (had_outputs ? "; the outputs were not kept" : ""));
}

}  // namespace nordax
