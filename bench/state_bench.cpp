// The show as data: how long a state takes to save and to load at moments
// of every kind, how long a timeline takes to bring a Core to a frame (the
// worst frame of each stretch between kept states), and how big a state is
// (the counter "bytes"). The frames are the middles of acts 1, 3, 8, 12, 15,
// 18 and 21; each benchmark names its frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "nordax/core.h"

namespace nordax {
namespace {

const Settings kSettings{};

// One timeline for every benchmark, learnt once.
Timeline& LearntTimeline() {
  static Timeline* timeline = [] {
    auto* t = new Timeline(kSettings);
    t->Learn([] { return true; });
    return t;
  }();
  return *timeline;
}

constexpr int kActs[] = {1, 3, 8, 12, 15, 18, 21};

// The middle frame of `act`.
uint64_t MiddleOf(int act) {
  Timeline& t = LearntTimeline();
  const uint64_t first = t.FirstFrameOf(act).value_or(0);
  const uint64_t end = act < kActCount ? t.FirstFrameOf(act + 1).value_or(first) : t.framesKnown();
  return first + (end - first) / 2;
}

void AtMoments(benchmark::internal::Benchmark* b) {
  for (const int act : kActs) b->Arg(static_cast<int64_t>(MiddleOf(act)));
}

std::unique_ptr<Core> CoreAt(uint64_t frame) {
  auto core = std::make_unique<Core>(kSettings);
  LearntTimeline().Seek(*core, frame);
  return core;
}

void BM_SaveState(benchmark::State& state) {
  const std::unique_ptr<Core> core = CoreAt(static_cast<uint64_t>(state.range(0)));
  std::vector<uint8_t> bytes(MaxStateBytes());
  size_t size = 0;
  for (auto _ : state) {
    size = core->SaveState(bytes);
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveState)->Apply(AtMoments)->Unit(benchmark::kMicrosecond);

void BM_LoadState(benchmark::State& state) {
  const std::vector<uint8_t> bytes = CoreAt(static_cast<uint64_t>(state.range(0)))->SaveState();
  Core core(kSettings);
  for (auto _ : state) {
    if (!core.LoadState(bytes).empty()) state.SkipWithError("refused");
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadState)->Apply(AtMoments)->Unit(benchmark::kMicrosecond);

// The last frame before the next kept state: the longest replay there is.
void BM_SeekWorstFrame(benchmark::State& state) {
  const uint64_t middle = static_cast<uint64_t>(state.range(0));
  const uint64_t frame =
      middle / Timeline::kStateEvery * Timeline::kStateEvery + Timeline::kStateEvery - 1;
  Timeline& t = LearntTimeline();
  Core core(kSettings);
  for (auto _ : state) {
    if (!t.Seek(core, frame)) state.SkipWithError("no such frame");
    benchmark::ClobberMemory();
  }
  state.counters["frame"] = static_cast<double>(frame);
}
BENCHMARK(BM_SeekWorstFrame)->Apply(AtMoments)->Unit(benchmark::kMillisecond);

// Learning the whole show, which a timeline does once.
void BM_LearnWholeShow(benchmark::State& state) {
  for (auto _ : state) {
    Timeline t(kSettings);
    t.Learn([] { return true; });
    benchmark::DoNotOptimize(t.framesKnown());
  }
}
BENCHMARK(BM_LearnWholeShow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nordax

BENCHMARK_MAIN();
