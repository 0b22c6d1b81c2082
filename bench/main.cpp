// Runs the benchmarks as usual, then prints each one's time against the
// plain 64000-byte copy of the same run, so the figures read directly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Timing {
  std::string name;
  double nanoseconds;
  bool median;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  // One figure per benchmark: its time, or with --benchmark_repetitions
  // the median of the repetitions.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // Processor time, which a busy machine's other work does not inflate;
      // on a quiet machine it is the wall time.
      const double ns =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      Record(run.run_name.str(), ns, median);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    const std::string yardstick = "BM_PlainScreenCopy";
    double copy = 0;
    for (const Timing& t : timings_) {
      if (t.name == yardstick) copy = t.nanoseconds;
    }
    if (copy <= 0) return;  // the copy was filtered out: nothing to compare with
    std::printf("\n%-28s %14s %16s\n", "pass", "cpu time (us)", "ratio-to-copy");
    for (const Timing& t : timings_) {
      std::printf("%-28s %14.2f %15.1fx\n", t.name.c_str(), t.nanoseconds / 1000,
                  t.nanoseconds / copy);
    }
  }

 private:
  void Record(const std::string& name, double ns, bool median) {
    for (Timing& t : timings_) {
      if (t.name != name) continue;
      if (median || !t.median) t = {name, ns, median};
      return;
    }
    timings_.push_back({name, ns, median});
  }

  std::vector<Timing> timings_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
