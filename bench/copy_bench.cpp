#include <algorithm>

#include "bench_show.h"

namespace nordax {
namespace {

// The yardstick: one plain 64000-byte copy.
void BM_PlainScreenCopy(benchmark::State& state) {
  static Screen from{};
  static Screen to{};
  for (int i = 0; i < kScreenBytes; ++i) from[i] = static_cast<uint8_t>(i);
  for (auto _ : state) {
    std::copy(from.begin(), from.end(), to.begin());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_PlainScreenCopy);

// The copy the acts actually make, through the adapter and the show's clock.
void BM_FlipBackScreen(benchmark::State& state) {
  BenchShow b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FlipBackScreen(b.stage).ready);
    benchmark::ClobberMemory();
  }
  CountScreens(state);
}
BENCHMARK(BM_FlipBackScreen);

}  // namespace
}  // namespace nordax
