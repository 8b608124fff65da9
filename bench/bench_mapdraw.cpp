// Full redraw of a generated network of 100,000 junctions (about as many
// conduits, and one subcatchment per junction) at full extent into an image
// of 1600 x 1000 pixels. Goal: 50 ms for the nodes and links.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "gen_network.h"
#include "map/Umapdraw.h"
#include "map/Umaptheme.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"

namespace {

constexpr int kJunctions = 100000;

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    shape.StorageFraction = 0.05;
    return nimb::bench::ReadGeneratedNetwork(shape);
  }();
  return *project;
}

// What is drawn: 0 nodes and links in gray, 1 nodes and links coloured by
// an input theme, 2 the same with the subcatchments.
void BM_FullRedraw(benchmark::State& state) {
  nimb::TProject& project = Network();
  nimb::TMapThemes themes;
  const int variant = static_cast<int>(state.range(0));
  if (variant > 0) {
    themes.ViewVar = {4, 1, 1};  // imperviousness, invert elevation, depth
    themes.Legends.For(nimb::NODES, 1).Intervals = {10.5f, 11.0f, 12.0f, 13.0f};
    nimb::RecolorAll(project, themes);
  }
  nimb::TMap map(project, themes);
  map.Options.ShowSubcatchs = variant == 2;
  map.Resize(QRect(0, 0, 1600, 1000));
  map.View.FullExtent();
  for (auto _ : state) {
    map.Redraw();
    benchmark::DoNotOptimize(map.Bitmap().constBits());
  }
  state.counters["nodes"] = project.CountNodes();
  state.counters["links"] = project.CountLinks();
  state.counters["subcatchments"] = variant == 2 ? project.Lists[nimb::ocSubcatch].Count() : 0;
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
