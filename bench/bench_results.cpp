// Reading generated results files: one period's values of 100,000 objects
// (goal: 10 ms) and one object's values over 10,000 periods (goal: 30 ms),
// the series both in one call and value by value as a graph asks for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gen_results.h"
#include "model/Uutils.h"
#include "results/Uoutfile.h"

namespace {

using nimb::bench::TResultsShape;

// A generated results file, removed when the program ends.
class TGeneratedFile {
 public:
  // Writes the file with values that follow from kind, index, variable and period (object 10,
  // variable 2, period 3, kind 1 gives 11), then opens it; a failed check is only printed, and the
  // benchmarks then report their failed reads.
  TGeneratedFile(const std::string& name, const TResultsShape& shape)
      : path_(nimb::TempDirectory() + "nimb-bench-" + std::to_string(::getpid()) + "-" + name) {
    nimb::bench::WriteResultsFile(
        path_, shape, [](int kind, int index, int code, int period) { return index * 0.5f + code + period + kind; },
        [](int, int index, int) { return static_cast<float>(index); });
    if (file_.Check(path_) != nimb::runOk) std::fprintf(stderr, "no se pudo leer %s\n", path_.c_str());
  }
  // Runs at program end, since every instance is a function-local static, so each file serves all
  // benchmarks that use it.
  ~TGeneratedFile() {
    file_.Close();
    std::remove(path_.c_str());
  }
  const nimb::TResultsFile& File() const { return file_; }

 private:
  std::string path_;
  nimb::TResultsFile file_;
};

constexpr int WIDE_OBJECTS = 100000;
constexpr int LONG_PERIODS = 10000;

const nimb::TResultsFile& WideFile() {
  static TGeneratedFile file("wide.out", [] {
    TResultsShape shape;
    // All three kinds have WIDE_OBJECTS objects, so one buffer of that size fits a period of any
    // kind.
    shape.Count = {WIDE_OBJECTS, WIDE_OBJECTS, WIDE_OBJECTS};
    shape.Vars = {8, 7, 6, 14};
    shape.Nperiods = 4;
    return shape;
  }());
  return file.File();
}

// Records of about 17 KB (read period by period) or 600 bytes (read in blocks).
const nimb::TResultsFile& LongFile(bool smallRecords) {
  auto shape = [](int subcatchs, int others) {
    TResultsShape s;
    s.Count = {subcatchs, others, others};
    s.Vars = {8, 7, 6, 14};
    s.Nperiods = LONG_PERIODS;
    return s;
  };
  // Both statics are built on the first call, so both files are written even when only one is
  // asked for.
  static TGeneratedFile large("long.out", shape(50, 300));
  static TGeneratedFile small("long-small.out", shape(1, 10));
  return smallRecords ? small.File() : large.File();
}

void BM_PeriodArray(benchmark::State& state) {
  const nimb::TResultsFile& file = WideFile();
  // The argument picks the kind (0, 1 or 2); the period cycles through the file's four so that
  // successive reads differ.
  int kind = static_cast<int>(state.range(0));
  std::vector<float> values(WIDE_OBJECTS);
  int period = 0;
  for (auto _ : state) {
    if (!file.ReadPeriod(kind, 3, period, values.data())) state.SkipWithError("lectura fallida");
    benchmark::DoNotOptimize(values.data());
    period = (period + 1) % file.Header().Nperiods;
  }
  state.SetItemsProcessed(state.iterations() * WIDE_OBJECTS);
}
BENCHMARK(BM_PeriodArray)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Series(benchmark::State& state) {
  const nimb::TResultsFile& file = LongFile(state.range(0) != 0);
  // The middle node: 150 of 300 in the large file, 5 of 10 in the small one.
  int node = file.Header().Count[1] / 2;
  std::vector<float> values(LONG_PERIODS);
  for (auto _ : state) {
    if (!file.ReadSeries(1, 4, node, 0, LONG_PERIODS, values.data())) state.SkipWithError("lectura fallida");
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * LONG_PERIODS);
}
BENCHMARK(BM_Series)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SeriesValueByValue(benchmark::State& state) {
  const nimb::TResultsFile& file = LongFile(false);
  int node = file.Header().Count[1] / 2;
  for (auto _ : state) {
    float sum = 0.0f;
    // Value takes the period before the object index, unlike ReadSeries.
    for (int k = 0; k < LONG_PERIODS; ++k) sum += file.Value(1, 4, k, node);
    benchmark::DoNotOptimize(sum);
  }
  // Items are values read, so the rate compares directly with BM_Series.
  state.SetItemsProcessed(state.iterations() * LONG_PERIODS);
}
BENCHMARK(BM_SeriesValueByValue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
