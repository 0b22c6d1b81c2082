// Runs the benchmarks as usual, then prints each one's time against the
// plain 64000-byte copy of the same run, so the figures read directly: on
// standard output after the console table, on standard error when
// --benchmark_format=json or csv keeps standard output for those.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Timing {
  std::string name;
  double nanoseconds;
  bool median;
};

// The reporter --benchmark_format asks for (console, json or csv).
std::unique_ptr<benchmark::BenchmarkReporter> ShownReporter(std::string_view format) {
  if (format == "json") return std::make_unique<benchmark::JSONReporter>();
  if (format == "csv") {
    // Deprecated by the library, but still one of its formats.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
  }
  const bool color = isatty(STDOUT_FILENO) != 0;
  return std::make_unique<benchmark::ConsoleReporter>(
      color ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular);
}

// Passes everything to the reporter asked for, noting each time on the way.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RatioReporter(std::string_view format)
      : shown_(ShownReporter(format)), summary_(format == "console" ? stdout : stderr) {}

  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void Finalize() override { shown_->Finalize(); }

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
    shown_->ReportRuns(runs);
  }

  void PrintSummary() const {
    const std::string yardstick = "BM_PlainScreenCopy";
    double copy = 0;
    for (const Timing& t : timings_) {
      if (t.name == yardstick) copy = t.nanoseconds;
    }
    if (copy <= 0) return;  // the copy was filtered out: nothing to compare with
    std::fflush(stdout);
    std::fprintf(summary_, "\n%-28s %14s %16s\n", "pass", "cpu time (us)", "ratio-to-copy");
    for (const Timing& t : timings_) {
      std::fprintf(summary_, "%-28s %14.2f %15.1fx\n", t.name.c_str(), t.nanoseconds / 1000,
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

  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  FILE* summary_;
  std::vector<Timing> timings_;
};

// --benchmark_format's value; the library reads the flag itself as well.
std::string_view FormatOf(int argc, char** argv) {
  constexpr std::string_view kFlag = "--benchmark_format=";
  std::string_view format = "console";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kFlag.size()) == kFlag) format = arg.substr(kFlag.size());
  }
  return format;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view format = FormatOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(format);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
