#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "host/scripted_host.h"
#include "show/show.h"
#include "show/work_buffers.h"

namespace nordax {

// A show in graphics mode with every work buffer held and the screens
// filled with something other than zeros, so that a filter has work to do.
struct BenchShow {
  ScriptedHost host;
  Show show{host};

  BenchShow() {
    SetVideoMode(show, kGraphicsMode);
    AcquireSparkTable(show);
    AcquireFadeSteps(show);
    AcquireFadeLevels(show);
    AcquireShiftScreen(show);
    AcquirePanelScreen(show);
    for (int i = 0; i < kScreenBytes; ++i) {
      const auto v = static_cast<uint8_t>(show.random.Random(256));
      show.backScreen[i] = v;
      PanelScreen(show)[i] = v;
      ShiftScreen(show)[i] = v;
    }
  }
};

// Every frame-work benchmark reports bytes of a Screen per second, so that it
// reads directly against the plain copy.
inline void CountScreens(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenBytes);
}

}  // namespace nordax
