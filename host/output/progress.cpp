/*
 * Draws status lines that are rewritten in place on a terminal, one kind for the show and one for
 * the encoding after it. Frame and Encoded skip calls that come too soon after the last drawing;
 * otherwise the time left is reckoned, the text is built and cut to the terminal's width, and
 * DrawLine puts it out. The visible_ flag ties DrawLine to ClearLine, so a second Clear, such as
 * the destructor's, prints nothing.
 */
#include "host/output/progress.h"

#include <algorithm>
#include <cmath>

#include "host/platform/terminal.h"
#include "nordax/core.h"

namespace nordax {
namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// Draws `line` over the one on `out`.
void DrawLine(std::FILE* out, const std::string& line, bool& visible) {
  // The carriage return goes back to the first column, and the escape sequence erases what a
  // longer line before left over. With no newline, the flush is what makes the text appear at
  // once.
  std::fprintf(out, "\r%s\x1b[K", line.c_str());
  std::fflush(out);
  visible = true;
}

// Takes back a progress line drawn on `out`, if one is.
void ClearLine(std::FILE* out, bool& visible) {
  if (!visible) return;
  std::fputs("\r\x1b[K", out);
  std::fflush(out);
  visible = false;
}

}  // namespace

int64_t SecondsLeft(std::chrono::steady_clock::duration elapsed, uint64_t done, uint64_t total) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // Comes before the subtraction below, which would wrap around if done were greater than total.
  if (done >= total) return 0;
  // Too little is done to judge the pace: of 9411 frames, 94 give 9400 and so -1, while 95 are
  // enough after a second. This also keeps a done of 0 away from the division.
  if (done * 100 < total || seconds < 1) return -1;
  // Takes the rest to go at the pace so far: 30 s for 1000 of 4000 leaves 30 * 3000 / 1000 = 90 s.
  return std::llround(seconds * static_cast<double>(total - done) / static_cast<double>(done));
}

std::string LeftText(int64_t left_s) {
  if (left_s < 0) return {};
  char text[48];
  // Minutes are not split into hours: 3700 s reads 61:40.
  std::snprintf(text, sizeof text, " | %lld:%02lld left", static_cast<long long>(left_s / 60),
                static_cast<long long>(left_s % 60));
  return text;
}

Progress::Progress(std::FILE* out, uint32_t fps, ActRange acts)
    : out_(out), enabled_(IsTerminal(out)), expectedFrames_(ShowFramesAbout(fps)), acts_(acts) {}

std::string Progress::Line(int act, uint64_t written, uint64_t time_us, int percent, size_t width,
                           int64_t left_s) {
  // 134440000 us make 13444 hundredths, printed as 2:14.44.
  const uint64_t centiseconds = time_us / 10'000;
  char tail[128];
  std::snprintf(tail, sizeof tail, " | %llu frames | %llu:%02llu.%02llu | %d%%",
                static_cast<unsigned long long>(written),
                static_cast<unsigned long long>(centiseconds / 6000),
                static_cast<unsigned long long>(centiseconds / 100 % 60),
                static_cast<unsigned long long>(centiseconds % 100), percent);
  std::string head = "act " + std::to_string(act) + "/" + std::to_string(kActCount) + " " +
                     std::string(ActDescription(act));
  const std::string tail_text = tail + LeftText(left_s);
  // The line must never wrap, or the next one cannot be drawn over it.
  const size_t room = width > 1 ? width - 1 : 0;
  // The act's text gives way first, so the figures survive on a narrow terminal: with 80 columns
  // and a tail of 45, the head keeps 79 - 45 = 34.
  if (head.size() + tail_text.size() > room) {
    head.resize(room > tail_text.size() ? room - tail_text.size() : 0);
  }
  std::string line = head + tail_text;
  // Cuts something only when the tail alone is wider than the room.
  if (line.size() > room) line.resize(room);
  return line;
}

void Progress::Frame(uint64_t number, int act, uint64_t time_us) {
  // Counted before the early returns, so frames that are not drawn still count.
  if (acts_.Holds(act)) ++written_;
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // A new act is drawn at once; within an act, drawings stay 100 ms apart.
  if (act == shownAct_ && now < nextDraw_) return;
  nextDraw_ = now + kRedrawEvery;
  shownAct_ = act;
  Draw(number, act, time_us);
}

void Progress::Draw(uint64_t number, int act, uint64_t time_us) {
  // Never 100% before the end: past the last frame there is still the end.
  const uint64_t done = std::min<uint64_t>(number + 1, expectedFrames_ - 1);
  // The frame number may run past the expected count, but done stops one below it, so this never
  // exceeds 99: 9410 * 100 / 9411 is 99.
  const int percent = static_cast<int>(done * 100 / expectedFrames_);
  const int64_t left =
      SecondsLeft(std::chrono::steady_clock::now() - start_, done, expectedFrames_);
  const std::string line = Line(act, written_, time_us, percent, TerminalColumns(out_), left);
  DrawLine(out_, line, visible_);
}

void Progress::Say(const std::string& text) {
  if (!enabled_) return;
  std::string line = text;
  const size_t width = TerminalColumns(out_);
  if (line.size() + 1 > width) line.resize(width > 1 ? width - 1 : 0);
  DrawLine(out_, line, visible_);
}

void Progress::Clear() {
  ClearLine(out_, visible_);
}

EncodingProgress::EncodingProgress(std::FILE* out, uint64_t frames, int parts)
    : out_(out), enabled_(IsTerminal(out)), frames_(frames), parts_(parts) {}

std::string EncodingProgress::Line(uint64_t encoded, uint64_t frames, int parts, size_t width,
                                   int64_t left_s) {
  char text[128];
  // With no frames to encode the share is 100, which avoids a division by zero.
  std::snprintf(text, sizeof text, "encoding the video in %d part%s | %llu of %llu frames | %d%%",
                parts, parts == 1 ? "" : "s", static_cast<unsigned long long>(encoded),
                static_cast<unsigned long long>(frames),
                frames == 0 ? 100 : static_cast<int>(encoded * 100 / frames));
  std::string line = text + LeftText(left_s);
  const size_t room = width > 1 ? width - 1 : 0;
  if (line.size() > room) line.resize(room);
  return line;
}

void EncodingProgress::Encoded(uint64_t frames) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // The argument is a running total, so a skipped call loses nothing; the next drawing catches up.
  if (now < nextDraw_) return;
  nextDraw_ = now + kRedrawEvery;
  const int64_t left = SecondsLeft(now - start_, frames, frames_);
  const std::string line = Line(frames, frames_, parts_, TerminalColumns(out_), left);
  DrawLine(out_, line, visible_);
}

void EncodingProgress::Clear() {
  ClearLine(out_, visible_);
}

}  // namespace nordax
