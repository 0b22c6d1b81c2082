#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "control/acquire.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "support/rig.h"

namespace nordax {

// A show in graphics mode with every work buffer held and the screens
// filled with something other than zeros, so that a filter has work to do.
struct BenchShow {
  Stage stage{Rig::TestSettings()};

  BenchShow() {
    SetVideoMode(stage, kGraphicsMode);
    (void)AcquireSparkTable(stage);
    (void)AcquireFadeSteps(stage);
    (void)AcquireFadeLevels(stage);
    (void)AcquireShiftScreen(stage);
    (void)AcquirePanelScreen(stage);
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
