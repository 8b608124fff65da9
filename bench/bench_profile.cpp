// The shortest path of a profile across the generated network of 100,000
// junctions, its blocks joined end to end (each block's outfall to the far
// corner of the next) so that the path crosses every block and the search
// reaches every node. Goal: 100 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "gen_network.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uprofile.h"

namespace {

constexpr int kJunctions = 100000;
constexpr int kBlocks = kJunctions / 100;

std::string Corner(int block) { return "J" + std::to_string(block) + "_9_9"; }

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    const std::string name = nimb::TempDirectory() + "nimb_bench_profile.inp";
    std::ofstream(name, std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
    auto p = std::make_unique<nimb::TProject>();
    nimb::TReadReport report;
    nimb::ReadInputFile(*p, name, report);
    nimb::DeleteFileIfExists(name);
    for (int b = 0; b + 1 < kBlocks; ++b)
      p->AddLink(nimb::ocConduit, "Puente" + std::to_string(b), p->FindNode("O" + std::to_string(b)),
                 p->FindNode(Corner(b + 1)));
    return p;
  }();
  return *project;
}

void BM_ShortestPathAcrossTheNetwork(benchmark::State& state) {
  const nimb::TProject& p = Network();
  const nimb::TNode* start = p.FindNode(Corner(0));
  const nimb::TNode* end = p.FindNode("O" + std::to_string(kBlocks - 1));
  std::size_t links = 0;
  for (auto _ : state) {
    nimb::TLinkPath path = nimb::FindShortestPath(p, start, end);
    if (!path.Found) state.SkipWithError("sin ruta");
    links = path.Links.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["nodes"] = p.CountNodes();
  state.counters["links"] = p.CountLinks();
  state.counters["path_links"] = static_cast<double>(links);
}
BENCHMARK(BM_ShortestPathAcrossTheNetwork)->Unit(benchmark::kMillisecond);

// The geometry of that path from the input data, as a profile window
// builds it before a run.
void BM_ProfileGeometryAcrossTheNetwork(benchmark::State& state) {
  const nimb::TProject& p = Network();
  nimb::TLinkPath path =
      nimb::FindShortestPath(p, p.FindNode(Corner(0)), p.FindNode("O" + std::to_string(kBlocks - 1)));
  std::vector<std::string> ids = nimb::PathIds(path);
  for (auto _ : state) {
    nimb::TProfile profile = nimb::BuildProfile(p, ids, false);
    benchmark::DoNotOptimize(profile);
  }
  state.counters["path_links"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ProfileGeometryAcrossTheNetwork)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
