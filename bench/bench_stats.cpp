// Event statistics of one variable over 100,000 reporting periods (goal:
// 100 ms): the event search on a series in memory, and the whole report
// computation reading the series from a results file, for a node's flow
// and for a link pollutant's loads (which read the link's flow as well).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gen_results.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"
#include "results/Ustats.h"
#include "results/Uviewvars.h"

namespace {

constexpr int PERIODS = 100000;
constexpr int OBJECTS = 10;  // nodes and links; one subcatchment
constexpr double STEP = 300.0 / 86400.0;  // five minutes

// Storms of two hours once a day, each of its own size, on a small base flow.
float Flow(int period) {
  int minute = period % 288;
  double storm = minute < 24 ? std::sin(minute * 3.14159 / 24) * (1.0 + (period / 288) % 7) : 0.0;
  return static_cast<float>(0.05 + storm);
}

nimb::TStatsSelection Selection(int kind, int variable, int stat) {
  nimb::TStatsSelection s;
  s.ObjectType = kind;
  s.ObjectId = kind == nimb::NODES ? "J5" : "C5";
  s.Variable = variable;
  s.StatsType = stat;
  // Above the base flow; loads of the base flow are about 0.2 kg/day.
  s.MinEventValue = stat >= nimb::stMeanLoad ? 1.0f : 0.1f;
  s.MinEventVolume = 0.0f;
  nimb::SetDerivedFields(s);
  return s;
}

// A small network whose results file holds 100,000 periods, open as the
// results of the last run.
class TLongRecord {
 public:
  TLongRecord() : path_(nimb::TempDirectory() + "nimb-bench-stats-" + std::to_string(::getpid()) + ".out") {
    project_.AddSubcatch("S1");
    std::vector<nimb::TNode*> nodes;
    for (int i = 0; i < OBJECTS; ++i) nodes.push_back(&project_.AddNode(nimb::ocJunction, "J" + std::to_string(i)));
    for (int i = 0; i < OBJECTS; ++i)
      project_.AddLink(nimb::ocConduit, "C" + std::to_string(i), nodes[i], nodes[(i + 1) % OBJECTS]);
    project_.AddDataObject<nimb::TPollutant>(nimb::ocPollutant, "TSS");
    project_.ReportSelection.All = {true, true, true};
    nimb::bench::TResultsShape shape;
    shape.Count = {1, OBJECTS, OBJECTS};
    shape.Vars = {7, 7, 6, 14};
    shape.Npolluts = 1;
    shape.FlowUnits = 3;
    shape.Nperiods = PERIODS;
    shape.StepSeconds = 300;
    nimb::bench::WriteResultsFile(
        path_, shape, [](int, int, int, int period) { return Flow(period); },
        [](int, int, int) { return 1.0f; });
    nimb::ResultsAvailable = nimb::CheckResultsFile(path_) == nimb::runOk && nimb::OpenResults(project_);
    if (!nimb::ResultsAvailable) std::fprintf(stderr, "no se pudo abrir %s\n", path_.c_str());
  }
  ~TLongRecord() {
    nimb::CloseResults(project_);
    std::remove(path_.c_str());
  }
  const nimb::TProject& Project() const { return project_; }

 private:
  std::string path_;
  nimb::TProject project_;
};

const TLongRecord& LongRecord() {
  static TLongRecord record;
  return record;
}

void BM_EventSearch(benchmark::State& state) {
  std::vector<float> values(PERIODS);
  for (int k = 0; k < PERIODS; ++k) values[k] = Flow(k);
  nimb::TStatsSelection s = Selection(nimb::NODES, 6, nimb::stPeak);
  s.TimePeriod = static_cast<int>(state.range(0));
  nimb::TStatsRecord record{PERIODS, 45000.0 + STEP, STEP, 3};
  std::size_t events = 0;
  for (auto _ : state) {
    nimb::TEventSearch search(s, record);
    search.AddPeriods(values.data(), nullptr, PERIODS);
    nimb::TStatsResults r = search.Finish();
    events = r.Events.size();
    benchmark::DoNotOptimize(r.Summary.Mean);
  }
  state.counters["eventos"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * PERIODS);
}
BENCHMARK(BM_EventSearch)->Arg(nimb::spEvent)->Arg(nimb::spDaily)->Arg(nimb::spMonthly)->Unit(benchmark::kMillisecond);

void BM_StatisticsFromResults(benchmark::State& state) {
  const TLongRecord& record = LongRecord();
  bool load = state.range(0) != 0;
  nimb::TStatsSelection s = load ? Selection(nimb::LINKS, nimb::LINKQUAL, nimb::stTotalLoad)
                                 : Selection(nimb::NODES, 6, nimb::stTotal);
  std::size_t events = 0;
  for (auto _ : state) {
    nimb::TStatsResults r;
    if (!nimb::ComputeStatistics(record.Project(), s, r)) state.SkipWithError("sin resultados");
    events = r.Events.size();
    benchmark::DoNotOptimize(r.Summary.Mean);
  }
  state.counters["eventos"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * PERIODS);
}
BENCHMARK(BM_StatisticsFromResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
