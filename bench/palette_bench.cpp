#include "bench_show.h"
#include "palette/cycle.h"
#include "palette/fades.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

// Acts 2 to 7: one turn of the palette (255 reads, 255 writes).
void BM_CyclePalette(benchmark::State& state) {
  BenchShow b;
  SetGoldPalette(b.stage);
  for (auto _ : state) {
    CyclePalette(b.stage, 5);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CyclePalette);

// Act 1: one fade-in step from black, the tables made anew when it completes.
void BM_FadeInStep(benchmark::State& state) {
  BenchShow b;
  FadeTargets targets{};
  auto restart = [&] {
    SetBlackPalette(b.stage);
    for (int i = 0; i < 256; ++i) StoreReal(FadeLevelsBytes(b.stage) + 6 * i, Real{});
    PrepareFadeIn(b.stage, targets);
  };
  restart();
  for (auto _ : state) {
    if (FadeInStep(b.stage, targets)) restart();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeInStep);

// Acts 8 and 22: one step of the fade to white, and to black.
void BM_FadeToWhiteStep(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    if (FadeToWhiteStep(b.stage)) SetGoldPalette(b.stage);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeToWhiteStep);

void BM_FadeToBlackStep(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    if (FadeToBlackStep(b.stage)) SetGoldPalette(b.stage);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeToBlackStep);

}  // namespace
}  // namespace nordax
