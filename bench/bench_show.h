#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "control/acquire.h"
#include "display/adapter.h"
#include "support/scripted_host.h"

namespace nordax {

// A show in graphics mode with every work buffer held and the screens
// filled with something other than zeros, so that a filter has work to do.
struct BenchShow {
  ScriptedHost host;
  Stage stage{host};

  BenchShow() {
    SetVideoMode(stage, kGraphicsMode);
    AcquireSparkTable(stage);
    AcquireFadeSteps(stage);
    AcquireFadeLevels(stage);
    AcquireShiftScreen(stage);
    AcquirePanelScreen(stage);
    for (int i = 0; i < kScreenBytes; ++i) {
      const auto v = static_cast<uint8_t>(stage.random.Random(256));
      stage.backScreen[i] = v;
      PanelScreen(stage)[i] = v;
      ShiftScreen(stage)[i] = v;
    }
  }
};

// Every frame-work benchmark reports bytes of a Screen per second, so that it
// reads directly against the plain copy.
inline void CountScreens(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenBytes);
}

}  // namespace nordax
