// Routing speed on a generated network of 10,000 conduits under a 24-hour
// run with a 2-hour storm: link-steps per second of the whole run (runoff
// included), the input read once outside the timing. The dynamic-wave
// network also has loops and storage units and runs with variable steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "Eengine.h"
#include "gen_network.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace {

void RunGenerated(benchmark::State& state, const std::string& routing) {
  nimb::bench::TNetworkShape shape;
  shape.Junctions = 10000;
  shape.Routing = routing;
  shape.DurationHours = 24.0;
  if (routing == "DYNWAVE") {
    shape.LoopFraction = 0.05;
    shape.StorageFraction = 0.02;
  }
  std::string dir = nimb::TempDirectory();
  std::string inp = dir + "/nimb_bench_" + routing + ".inp";
  std::ofstream(inp) << nimb::bench::GenerateNetworkInp(shape);
  nimb::TProject project;
  project.ClearAll();
  nimb::TReadReport read;
  if (!nimb::ReadInputFile(project, inp, read)) {
    state.SkipWithError("the generated network could not be read");
    return;
  }
  nimb::NormaliseProjectDates(project);
  double linkSteps = 0.0, maxError = 0.0;
  for (auto _ : state) {
    nimb::engine::TEngine e;
    e.RptFile = dir + "/nimb_bench.rpt";
    e.OutFile = dir + "/nimb_bench.out";
    if (nimb::engine::EngineOpen(e, project) != 0 || nimb::engine::EngineStart(e) != 0) {
      state.SkipWithError("the engine refused the generated network");
      return;
    }
    double elapsed = 0.0;
    long steps = 0;
    do {
      nimb::engine::EngineStep(e, elapsed);
      ++steps;
    } while (elapsed > 0.0);
    nimb::engine::EngineEnd(e);
    linkSteps += static_cast<double>(steps) * e.Links.size();
    maxError = std::max<double>(maxError, std::fabs(e.Mass.RoutingError));
  }
  state.counters["link_steps_per_s"] = benchmark::Counter(linkSteps, benchmark::Counter::kIsRate);
  state.counters["routing_error_pct"] = maxError;
  std::remove(inp.c_str());
}

void BM_Kinwave10000Conduits(benchmark::State& state) { RunGenerated(state, "KINWAVE"); }
BENCHMARK(BM_Kinwave10000Conduits)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Dynwave10000Conduits(benchmark::State& state) { RunGenerated(state, "DYNWAVE"); }
BENCHMARK(BM_Dynwave10000Conduits)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
