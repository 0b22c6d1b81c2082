#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nordax::page {

// What the web page does for the program: shows the picture and the text
// console, hands over keys and taps, and tells the time. Implemented by the
// page's script (page.js); only the browser build has it.

// The picture of frame `frame`: 64000 palette indices and the 768 bytes of
// the palette registers (red, green, blue of register 0, then 1, ...). The
// page keeps a copy and draws the newest at its next repaint.
void Picture(uint64_t frame, const uint8_t* pixels, const uint8_t* palette);
// Draws the last picture now and tells whoever watches that the show is held
// at this frame (-1 before the first).
void Held(double frame);
// The show plays again after it was held, or from its start after its end.
void Playing();
// Where the show is: its last frame (-1 before the first), its act, and its
// time since the start.
void Position(double frame, int act, uint64_t timeUs);
// The frames the controls reach, first to last, and where each act begins
// among them: known once the show's timeline is learnt.
struct ActMark {
  uint64_t frame;
  int act;
};
void TimelineKnown(uint64_t first, uint64_t last, std::span<const ActMark> marks);

// The adapter's modes: text mode shows the console, cleared, with the cursor
// at the top; graphics mode shows the picture, black until the first frame.
void TextMode();
void GraphicsMode();
// The text mode's screen as the monitor shows it: 640 x 400 pixels
// 0x00RRGGBB, row by row, in the console font. The page keeps a copy.
void TextScreenPixels(const uint32_t* pixels);
// The show reads a line (after an abort): Enter, or a tap, ends it.
void ReadingLine();

// The console: a line of text (UTF-8) at the cursor, and the colour of its
// text in 8-bit components.
void WriteLine(std::string_view utf8);
void TextColour(int red, int green, int blue);
void Echo(char c);
void EchoBackspace();
void EchoEnd();

// Keys and taps, each as the byte a PC keyboard gives: -1 when none waits.
int TakeKey();

// The program has ended with `code`; `message`, when not empty, says why it
// could not start.
void Ended(int code, std::string_view message);

// Milliseconds on the page's monotonic clock.
double NowMs();

}  // namespace nordax::page
