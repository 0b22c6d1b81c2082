#include "bench_show.h"
#include "credits/credits_panel.h"
#include "credits/displacement.h"
#include "credits/panel_blur.h"
#include "display/smear.h"

namespace nordax {
namespace {

// Acts 17 to 19: one frame of the wave at full amplitude.
void BM_WarpPanel(benchmark::State& state) {
  BenchShow b;
  uint16_t angle = 0;
  for (auto _ : state) {
    WarpPanel(b.stage, 1, 50, angle);
    angle = static_cast<uint16_t>(angle + 4);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_WarpPanel);

// Act 21: one frame of the ripple, then the smear.
void BM_RippleAndSmear(benchmark::State& state) {
  BenchShow b;
  uint16_t angle = 0;
  for (auto _ : state) {
    RippleBackScreen(b.stage, 1, 5, angle);
    SmearBackScreen(b.stage);
    angle = static_cast<uint16_t>(angle + 4);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_RippleAndSmear);

void BM_RippleBackScreen(benchmark::State& state) {
  BenchShow b;
  uint16_t angle = 0;
  for (auto _ : state) {
    RippleBackScreen(b.stage, 1, 5, angle);
    angle = static_cast<uint16_t>(angle + 4);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_RippleBackScreen);

void BM_SmearBackScreen(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    SmearBackScreen(b.stage);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_SmearBackScreen);

// The smear where its estimates most often miss: each time on the fresh
// panel noise of 0s and 255s, as the panel's first blur meets it (the
// noise's copy included; the repeated smears above soon make a smooth
// image, as the ripple's frames are).
void BM_SmearFreshNoise(benchmark::State& state) {
  BenchShow b;
  FillPanelNoise(b.stage);
  const Screen noise = PanelScreen(b.stage);
  for (auto _ : state) {
    b.stage.backScreen = noise;
    SmearBackScreen(b.stage);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_SmearFreshNoise);

// Act 16 set-up, which runs once: the noise and one blur round.
void BM_FillPanelNoise(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    FillPanelNoise(b.stage);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FillPanelNoise);

void BM_BlurPanelBorder(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    BlurPanelBorder(PanelScreen(b.stage));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlurPanelBorder);

void BM_BlurPanelInterior(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    BlurPanelInterior(PanelScreen(b.stage));
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_BlurPanelInterior);

}  // namespace
}  // namespace nordax
