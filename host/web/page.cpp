/*
 * Carries the program's calls into the page's JavaScript and brings keys and the clock back. The
 * C++ wrappers at the end reduce their arguments to numbers and addresses, which the EM_JS
 * functions turn into views of the program's heap, strings or objects. Nothing is kept here
 * between calls. Each call is synchronous, so a buffer need only live until it returns; a view
 * made with subarray shares the heap's memory, and later writes show through it unless the script
 * copies it.
 */
#include "host/web/page.h"

#include <emscripten.h>

#include <vector>

// Each function hands over to the page's script, `nordaxPage` (page.js).

// clang-format off
EM_JS(void, nordax_page_picture, (double frame, const uint8_t* pixels, const uint8_t* palette), {
  nordaxPage.picture(frame, HEAPU8.subarray(pixels, pixels + 64000),
                     HEAPU8.subarray(palette, palette + 768));
});
EM_JS(void, nordax_page_held, (double frame), { nordaxPage.held(frame); });
EM_JS(void, nordax_page_playing, (), { nordaxPage.playing(); });
EM_JS(void, nordax_page_position, (double frame, int act, double time_us), {
  nordaxPage.position(frame, act, time_us);
});
EM_JS(void, nordax_page_timeline, (double first, double last, const double* marks, int count), {
  const pairs = [];
  for (let i = 0; i < count; i++) {
    // The address counts bytes and HEAPF64 counts doubles, hence the shift by 3: for marks at
    // address 4096, the second mark is elements 514 and 515.
    pairs.push({ frame: HEAPF64[(marks >> 3) + 2 * i], act: HEAPF64[(marks >> 3) + 2 * i + 1] });
  }
  nordaxPage.timeline(first, last, pairs);
});
EM_JS(void, nordax_page_text_mode, (), { nordaxPage.textMode(); });
EM_JS(void, nordax_page_graphics_mode, (), { nordaxPage.graphicsMode(); });
// The shift by 2 turns the byte address into an index of 32-bit values, so the pixels must be
// 4-byte aligned.
EM_JS(void, nordax_page_text_screen, (const uint32_t* pixels), {
  nordaxPage.textScreen(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + 640 * 400));
});
EM_JS(void, nordax_page_reading_line, (), { nordaxPage.readingLine(); });
// The size bounds the read, since a string_view need not end in a zero byte.
EM_JS(void, nordax_page_write_line, (const char* text, size_t size), {
  nordaxPage.writeLine(UTF8ToString(text, size));
});
EM_JS(void, nordax_page_text_colour, (int red, int green, int blue), {
  nordaxPage.textColour(red, green, blue);
});
EM_JS(void, nordax_page_echo, (int c), { nordaxPage.echo(String.fromCharCode(c)); });
EM_JS(void, nordax_page_echo_backspace, (), { nordaxPage.echoBackspace(); });
EM_JS(void, nordax_page_echo_end, (), { nordaxPage.echoEnd(); });
EM_JS(int, nordax_page_take_key, (), { return nordaxPage.takeKey(); });
EM_JS(void, nordax_page_ended, (int code, const char* text, size_t size), {
  nordaxPage.ended(code, UTF8ToString(text, size));
});
// clang-format on

namespace nordax::page {

// Frame numbers cross as doubles, exact up to 2^53.
void Picture(uint64_t frame, const uint8_t* pixels, const uint8_t* palette) {
  nordax_page_picture(static_cast<double>(frame), pixels, palette);
}
void Held(double frame) {
  nordax_page_held(frame);
}
void Playing() {
  nordax_page_playing();
}
void Position(double frame, int act, uint64_t timeUs) {
  nordax_page_position(frame, act, static_cast<double>(timeUs));
}
// Frame and act are interleaved as doubles, so that one array carries both.
void TimelineKnown(uint64_t first, uint64_t last, std::span<const ActMark> marks) {
  std::vector<double> pairs;
  for (const ActMark& m : marks) {
    pairs.push_back(static_cast<double>(m.frame));
    pairs.push_back(m.act);
  }
  // The count is of marks, not doubles: three marks give six doubles and a count of 3.
  nordax_page_timeline(static_cast<double>(first), static_cast<double>(last), pairs.data(),
                       static_cast<int>(marks.size()));
}
void TextMode() {
  nordax_page_text_mode();
}
void GraphicsMode() {
  nordax_page_graphics_mode();
}
void TextScreenPixels(const uint32_t* pixels) {
  nordax_page_text_screen(pixels);
}
void ReadingLine() {
  nordax_page_reading_line();
}
void WriteLine(std::string_view utf8) {
  nordax_page_write_line(utf8.data(), utf8.size());
}
void TextColour(int red, int green, int blue) {
  nordax_page_text_colour(red, green, blue);
}
// Without the cast a signed char of byte 233 would arrive as -23, which String.fromCharCode wraps
// to 65513.
void Echo(char c) {
  nordax_page_echo(static_cast<unsigned char>(c));
}
void EchoBackspace() {
  nordax_page_echo_backspace();
}
void EchoEnd() {
  nordax_page_echo_end();
}
int TakeKey() {
  return nordax_page_take_key();
}
void Ended(int code, std::string_view message) {
  nordax_page_ended(code, message.data(), message.size());
}
double NowMs() {
  return emscripten_get_now();
}

}  // namespace nordax::page
