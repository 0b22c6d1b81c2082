#include "control/waits.h"

#include "machine/stage.h"

namespace nordax {
namespace {

void Echo(Machine& m, ConsoleEvent::Kind kind, std::string text = {}) {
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

// Stops until the next step brings keys.
struct WaitForKeys {
  Machine& machine;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coroutine_handle<> h) const noexcept {
    machine.resumePoint = h;
    machine.readingLine = true;
  }
  void await_resume() const noexcept { machine.readingLine = false; }
};

}  // namespace

Wait DelayMs(Stage& stage, uint16_t ms) {
  Machine& m = stage.machine;
  if (m.Stopping()) return {m, false};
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
  if (m.Stopping()) return {m, false};
  ++m.counts.keyTests;
  if (!m.closing && !m.uncapped && !m.shownSinceKeyTest) m.MoveTo(m.NextTick());
  m.shownSinceKeyTest = false;
  // A tick comes first: the key is tested when the show goes on, with the
  // keys of the tick's step.
  if (m.uncapped || m.TickDue()) {
    m.keyCheckPending = true;
    return {m, false};
  }
  FinishKeyTest(m);
  return UnlessStopping(m);
}

Task ReadLine(Stage& stage) {
  Machine& m = stage.machine;
  // A closed window ends the show without waiting for a line.
  if (m.closing) co_return;
  m.typed = 0;
  while (!TakeLine(m)) co_await WaitForKeys{m};
}

}  // namespace nordax
