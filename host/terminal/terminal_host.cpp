#include "host/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/host_error.h"
#include "host/platform/signals.h"
#include "host/platform/sleep.h"
#include "host/platform/terminal.h"
#include "host/terminal/text_console.h"

namespace nordax {
namespace {

// Between ticks the process sleeps this long at most, then looks again.
constexpr uint64_t kLookAgainUs = 10'000;
constexpr int kLookAgainMs = 10;

}  // namespace

TerminalHost::TerminalHost(const PlaySettings& play, ColourDepth depth, std::FILE* out,
                           TextConsole& console, Keyboard& keyboard)
    : player_(play),
      depth_(depth),
      out_(out),
      keyboard_(keyboard),
      // A mode set clears the terminal (the console does it): what its cells
      // show is no longer known. The cursor is hidden while pictures are
      // drawn, and there in text mode, as on the PC.
      modeSets_([this](bool graphics) {
        cells_.Forget();
        if (depth_ != ColourDepth::kNone) HideCursorInShowMode(graphics);
      }),
      start_(std::chrono::steady_clock::now()) {
  player_.AddConsole(console);
  player_.AddConsole(modeSets_);
}

TerminalHost::~TerminalHost() {
  if (depth_ != ColourDepth::kNone) HideCursorInShowMode(false);
}

Ending TerminalHost::Play() {
  const Core& core = player_.core();
  if (player_.runningAhead()) {
    player_.RunAhead([] {
      ThrowIfStopped();
      return true;
    });
    Present();
  }
  player_.StartRealTime(ElapsedUs());
  while (core.state() != RunState::kEnded) {
    ThrowIfStopped();
    if (core.state() == RunState::kReadingLine) {
      keyboard_.WaitForKey(kLookAgainMs);
      Step();
    } else {
      StepPaced();
    }
  }
  return core.ending();
}

uint64_t TerminalHost::ElapsedUs() const {
  const auto d = std::chrono::steady_clock::now() - start_;
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

Tick TerminalHost::Step() {
  const std::string keys = keyboard_.TakeKeys();
  return player_.Step({.keys = keys, .keysEnded = keyboard_.ended()});
}

// One tick when it falls due; when the terminal has fallen behind, the
// newest picture only.
void TerminalHost::StepPaced() {
  SleepUntil(player_.NextTickDueAt());
  if (!Step().reached) return;
  const uint64_t now = ElapsedUs();
  if (!player_.TickDue(now)) Present();
  player_.ForgetLag(now);
}

void TerminalHost::SleepUntil(uint64_t t) {
  for (;;) {
    ThrowIfStopped();
    const uint64_t now = ElapsedUs();
    if (now >= t) return;
    SleepForUs(std::min(t - now, kLookAgainUs));
  }
}

// A new size, or the terminal the shell's for a while (Ctrl+Z and fg):
// everything is drawn anew, fitted again.
bool TerminalHost::TerminalChanged() {
  const int columns = static_cast<int>(TerminalColumns(out_));
  const int rows = static_cast<int>(TerminalRows(out_));
  const uint64_t continuations = TerminalContinuations();
  if (columns == columns_ && rows == rows_ && continuations == continuations_) return false;
  columns_ = columns;
  rows_ = rows;
  continuations_ = continuations;
  return true;
}

void TerminalHost::Present() {
  if (depth_ == ColourDepth::kNone || !player_.core().graphics()) return;
  bytes_.clear();
  if (TerminalChanged()) {
    bytes_ = "\x1b[0m\x1b[2J";
    cells_.Forget();
    player_.ShowPictureAgain();
  }
  const std::optional<Picture> picture = player_.TakeChangedPicture();
  if (picture) cells_.Draw(*picture, FitCells(columns_, rows_), depth_, bytes_);
  if (bytes_.empty()) return;
  if (std::fwrite(bytes_.data(), 1, bytes_.size(), out_) != bytes_.size() ||
      std::fflush(out_) != 0) {
    ThrowIfStopped();
    throw HostError(std::string("cannot write to the terminal: ") + std::strerror(errno));
  }
}

}  // namespace nordax
