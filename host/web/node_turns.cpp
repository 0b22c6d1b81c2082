#include "host/web/node_turns.h"

#include <emscripten.h>

#include <cstdio>

#include "host/platform/signals.h"

namespace {

void (*g_turn)() = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void nordax_node_turn() {
  g_turn();
}

extern "C" EMSCRIPTEN_KEEPALIVE void nordax_node_stop(int signal) {
  if (nordax::g_stop_signal == 0) nordax::g_stop_signal = signal;
}

// clang-format off
EM_JS(void, nordax_node_take_turns, (), {
  const turn = () => {
    _nordax_node_turn();
    setImmediate(turn);
  };
  setImmediate(turn);
});
// SIGUSR1 too, which would start node's inspector: it ends the run, as in
// the native program. (Node sets every signal back to its default when it
// starts, so one the caller ignored cannot be told from one it did not.)
EM_JS(void, nordax_node_catch_signals, (), {
  const names = ['SIGINT', 'SIGTERM', 'SIGHUP', 'SIGQUIT', 'SIGUSR1', 'SIGUSR2', 'SIGALRM',
                 'SIGVTALRM', 'SIGXCPU', 'SIGPROF'];
  const signals = require('os').constants.signals;
  for (const name of names) {
    if (signals[name] !== undefined) process.on(name, () => _nordax_node_stop(signals[name]));
  }
});
EM_JS(void, nordax_node_exit, (int code), { process.exit(code); });
// clang-format on

namespace nordax {

void TakeNodeTurns(void (*turn)()) {
  g_turn = turn;
  nordax_node_take_turns();
  emscripten_exit_with_live_runtime();
}

void ExitNode(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  nordax_node_exit(code);
  __builtin_unreachable();
}

void CatchNodeStopSignals() {
  nordax_node_catch_signals();
}

}  // namespace nordax
