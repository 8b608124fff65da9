// Routing speed on generated networks under a design storm (2 hours in a
// longer run), the input read once outside the timing:
//  - link-steps per second of the whole run (runoff included) on 10,000
//    conduits, kinematic and dynamic wave; the dynamic-wave network also
//    has loops and storage units and runs with variable steps;
//  - the time of a dynamic-wave run over that of a kinematic-wave run of
//    the same 300-node network;
//  - the dynamic wave on 10,000 conduits with one and with two threads,
//    timed on the wall clock, whose ratio is the speed-up of THREADS 2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <fstream>

#include "Eengine.h"
#include "gen_network.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace {

// Reads a generated network the way a run file is read.
bool ReadNetwork(const nimb::bench::TNetworkShape& shape, nimb::TProject& project) {
  std::string inp = nimb::TempDirectory() + "/nimb_bench_" + shape.Routing + ".inp";
  std::ofstream(inp) << nimb::bench::GenerateNetworkInp(shape);
  project.ClearAll();
  nimb::TReadReport read;
  bool ok = nimb::ReadInputFile(project, inp, read) && read.ErrorCount == 0;
  std::remove(inp.c_str());
  if (ok) nimb::NormaliseProjectDates(project);
  return ok;
}

struct TRunFigures {
  bool Ok = false;
  double LinkSteps = 0.0, RoutingError = 0.0, Seconds = 0.0;
  double NotConverged = 0.0;  // percent of the dynamic wave's steps
};

// One whole run of the engine from open to end; its time is the process's
// processor time, which other work on the machine disturbs less than the
// wall clock.
TRunFigures RunOnce(const nimb::TProject& project) {
  TRunFigures f;
  std::string dir = nimb::TempDirectory();
  std::clock_t start = std::clock();
  nimb::engine::TEngine e;
  e.RptFile = dir + "/nimb_bench.rpt";
  e.OutFile = dir + "/nimb_bench.out";
  if (nimb::engine::EngineOpen(e, project) != 0 || nimb::engine::EngineStart(e) != 0) return f;
  double elapsed = 0.0;
  long steps = 0;
  do {
    nimb::engine::EngineStep(e, elapsed);
    ++steps;
  } while (elapsed > 0.0);
  nimb::engine::EngineEnd(e);
  f.Seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  f.Ok = true;
  f.LinkSteps = static_cast<double>(steps) * e.Links.size();
  f.RoutingError = std::fabs(e.Mass.RoutingError);
  const nimb::engine::TStepStats& s = e.StepStats;
  f.NotConverged = s.Steps > 0 ? 100.0 * s.NotConverged / s.Steps : 0.0;
  return f;
}

nimb::bench::TNetworkShape LargeNetwork(const std::string& routing) {
  nimb::bench::TNetworkShape shape;
  shape.Junctions = 10000;
  shape.Routing = routing;
  shape.DurationHours = 24.0;
  if (routing == "DYNWAVE") {
    shape.LoopFraction = 0.05;
    shape.StorageFraction = 0.02;
  }
  return shape;
}

void RunGenerated(benchmark::State& state, const nimb::bench::TNetworkShape& shape, const std::string& threads = {}) {
  nimb::TProject project;
  if (!ReadNetwork(shape, project)) {
    state.SkipWithError("the generated network could not be read");
    return;
  }
  project.Options.Props[nimb::THREADS_INDEX] = threads;
  double linkSteps = 0.0, maxError = 0.0, notConverged = 0.0;
  for (auto _ : state) {
    TRunFigures f = RunOnce(project);
    if (!f.Ok) {
      state.SkipWithError("the engine refused the generated network");
      return;
    }
    linkSteps += f.LinkSteps;
    maxError = std::max(maxError, f.RoutingError);
    notConverged = std::max(notConverged, f.NotConverged);
  }
  state.counters["link_steps_per_s"] = benchmark::Counter(linkSteps, benchmark::Counter::kIsRate);
  state.counters["routing_error_pct"] = maxError;
  if (shape.Routing == "DYNWAVE") state.counters["not_converged_pct"] = notConverged;
}

void BM_Kinwave10000Conduits(benchmark::State& state) { RunGenerated(state, LargeNetwork("KINWAVE")); }
BENCHMARK(BM_Kinwave10000Conduits)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Dynwave10000Conduits(benchmark::State& state) { RunGenerated(state, LargeNetwork("DYNWAVE")); }
BENCHMARK(BM_Dynwave10000Conduits)->Unit(benchmark::kSecond)->Iterations(1);

// The argument is the number of threads.
void BM_Dynwave10000ConduitsThreads(benchmark::State& state) {
  nimb::bench::TNetworkShape shape = LargeNetwork("DYNWAVE");
  shape.DurationHours = 8.0;
  RunGenerated(state, shape, std::to_string(state.range(0)));
}
BENCHMARK(BM_Dynwave10000ConduitsThreads)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_DynwaveOverKinwave300Nodes(benchmark::State& state) {
  nimb::bench::TNetworkShape shape;
  shape.Junctions = 300;
  nimb::TProject kinwave, dynwave;
  shape.Routing = "KINWAVE";
  bool read = ReadNetwork(shape, kinwave);
  shape.Routing = "DYNWAVE";
  if (!read || !ReadNetwork(shape, dynwave)) {
    state.SkipWithError("the generated network could not be read");
    return;
  }
  double kw = 0.0, dw = 0.0;
  for (auto _ : state) {
    TRunFigures a = RunOnce(kinwave), b = RunOnce(dynwave);
    if (!a.Ok || !b.Ok) {
      state.SkipWithError("the engine refused the generated network");
      return;
    }
    kw += a.Seconds;
    dw += b.Seconds;
  }
  state.counters["dynwave_over_kinwave"] = kw > 0.0 ? dw / kw : 0.0;
}
BENCHMARK(BM_DynwaveOverKinwave300Nodes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
