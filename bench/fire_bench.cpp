#include "bench_show.h"
#include "display/flicker_line.h"
#include "fire/bouncing_line.h"
#include "fire/fire_field.h"
#include "fire/fountain.h"
#include "fire/ring_drawing.h"
#include "palette/ramps.h"

namespace nordax {
namespace {

// Acts 9 and 10: one frame of the fountain, with five records or with seven
// hundred that have had time to fill with sparks.
void BM_FountainPass(benchmark::State& state) {
  BenchShow b;
  ClearSparks(b.stage);
  EmberRow embers{};
  const auto count = static_cast<uint16_t>(state.range(0));
  for (int frame = 0; frame < 200; ++frame) StepFountain(b.stage, embers, count, 5, 0);
  for (auto _ : state) {
    StepFountain(b.stage, embers, count, 5, 0);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FountainPass)->Arg(5)->Arg(700);

// Acts 11 and 13: the base row set, then the cooling pass.
void BM_BurnDownPass(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    SetFireBase(b.stage.backScreen, 250);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_BurnDownPass);

// Act 12: move the ends, draw the line, jitter the base, let the top fall.
void BM_BouncingLinePass(benchmark::State& state) {
  BenchShow b;
  BouncingLine l;
  StartBouncingLine(l, b.stage.random);
  for (auto _ : state) {
    StepBouncingLine(l);
    DrawFlickerLine(b.stage, static_cast<int16_t>(l.x1), static_cast<int16_t>(l.y1),
                    static_cast<int16_t>(l.x2), static_cast<int16_t>(l.y2));
    JitterFireBase(b.stage);
    FireFall(b.stage.backScreen, 5);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_BouncingLinePass);

// Act 14: the ring at a middling radius, the border clear, the rising pass.
void BM_RingPass(benchmark::State& state) {
  BenchShow b;
  Real angle = 0;
  for (auto _ : state) {
    angle = Extended{angle} + Extended{1};
    DrawDotRing(b.stage.backScreen, angle, 96);
    ClearFireBorderAndBase(b.stage.backScreen);
    FireRise(b.stage.backScreen);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_RingPass);

// Act 15: the rising pass alone.
void BM_FireRise(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    FireRise(b.stage.backScreen);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FireRise);

// The fountain's filters: the cooling pass, and the five-row fall.
void BM_FireCool(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    FireCool(b.stage.backScreen);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FireCool);

void BM_FireFall5(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    FireFall(b.stage.backScreen, 5);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FireFall5);

}  // namespace
}  // namespace nordax
