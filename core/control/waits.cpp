#include "control/waits.h"

#include "machine/stage.h"

namespace nordax {
namespace {

// The echo goes to the console and into what the text mode shows.
void Echo(Machine& m, ConsoleEvent::Kind kind, std::string text = {}) {
  switch (kind) {
    case ConsoleEvent::Kind::kEcho:
      m.typedLine += text;
      break;
    case ConsoleEvent::Kind::kBackspace:
      if (!m.typedLine.empty()) m.typedLine.pop_back();
      break;
    default:
      m.textLines.push_back(std::move(m.typedLine));
      m.typedLine.clear();
      break;
  }
  m.console.push_back({kind, std::move(text), {}});
}

// Takes the keys there are; true once the line has ended.
bool TakeLine(Machine& m) {
  while (!m.keys.empty()) {
    const uint8_t key = m.keys.front();
    m.keys.pop_front();
    if (key == '\r' || key == '\n') {
      Echo(m, ConsoleEvent::Kind::kLineEnd);
      return true;
    }
    if (key == 8 || key == 127) {
      if (m.typed > 0) {
        --m.typed;
        Echo(m, ConsoleEvent::Kind::kBackspace);
      }
    } else if (key >= 32 && key < 127) {
      ++m.typed;
      Echo(m, ConsoleEvent::Kind::kEcho, std::string(1, static_cast<char>(key)));
    }
  }
  if (!m.keysEnded && !m.closing) return false;
  Echo(m, ConsoleEvent::Kind::kLineEnd);
  return true;
}

}  // namespace

Wait DelayMs(Stage& stage, uint16_t ms) {
  Machine& m = stage.machine;
  if (m.Stopping()) return {false};
  m.counts.delayMs += ms;
  if (!m.closing) m.MoveTo(m.now + uint64_t{ms} * 1000u);
  m.shownSinceKeyTest = true;
  return AfterTimeMoved(m);
}

void FinishKeyTest(Machine& m) {
  m.keyCheckPending = false;
  if (m.KeyWaiting()) m.abort = AbortCause::kKey;
}

Wait KeyTest(Stage& stage) {
  Machine& m = stage.machine;
  if (m.Stopping()) return {false};
  ++m.counts.keyTests;
  if (!m.closing && !m.uncapped && !m.shownSinceKeyTest) m.MoveTo(m.NextTick());
  m.shownSinceKeyTest = false;
  // A tick comes first: the key is tested when the show goes on, with the
  // keys of the tick's step.
  if (m.uncapped || m.TickDue()) {
    m.keyCheckPending = true;
    return {false};
  }
  FinishKeyTest(m);
  return UnlessStopping(m);
}

// A closed window ends the show without a line read.
void StartReadingLine(Stage& stage) {
  Machine& m = stage.machine;
  m.typed = 0;
  m.readingLine = !m.closing;
}

bool ReadLine(Stage& stage) {
  Machine& m = stage.machine;
  if (m.readingLine && TakeLine(m)) m.readingLine = false;
  return !m.readingLine;
}

}  // namespace nordax
