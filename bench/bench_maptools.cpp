// The map tools on a generated network of 100,000 junctions (about as many
// conduits and subcatchments) in a map image of 1600 x 1000 pixels:
// hit-testing a click, selecting a region that holds the whole network,
// moving one node and redrawing only around it, building the spatial
// index, and a group delete of 10,000 nodes with its undo.
// Goals: a click 1 ms, the whole-network region 50 ms, a moved node
// redrawn in 16 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QGuiApplication>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "editing/Uedit.h"
#include "editing/Ugroupedit.h"
#include "editing/Uundo.h"
#include "gen_network.h"
#include "inputfile/Uimport.h"
#include "map/Uhittest.h"
#include "map/Umapdraw.h"
#include "map/Umaptheme.h"
#include "map/Uregion.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace {

constexpr int kJunctions = 100000;

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    shape.StorageFraction = 0.05;
    const std::string name = nimb::TempDirectory() + "nimb_bench_maptools.inp";
    std::ofstream(name, std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
    auto p = std::make_unique<nimb::TProject>();
    nimb::TReadReport report;
    nimb::ReadInputFile(*p, name, report);
    nimb::DeleteFileIfExists(name);
    return p;
  }();
  return *project;
}

// The map at full extent (zoom 0) or eight times closer (zoom 3), drawn
// once with its index built.
struct TBenchMap {
  explicit TBenchMap(int zoomSteps) : Map(Network(), Themes) {
    Map.Resize(QRect(0, 0, 1600, 1000));
    Map.View.FullExtent();
    for (int k = 0; k < zoomSteps; ++k) Map.View.ZoomIn({800, 500, 800, 500});
    Map.Index.Ensure(Network());
    Map.Redraw();
  }
  nimb::TMapThemes Themes;
  nimb::TMap Map;
};

void BM_IndexBuild(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TMapIndex index;
  for (auto _ : state) index.Build(p);
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

// A click at a random pixel: the object under it in the map's order.
void BM_ClickHitTest(benchmark::State& state) {
  TBenchMap bench(static_cast<int>(state.range(0)));
  nimb::TMap& map = bench.Map;
  nimb::TMapHitTest hit(Network(), map.View, map.Options, map.Index,
                        [&](int i) {
                          const QRect r = map.GetBoundingRect(nimb::ocMapLabel, i);
                          return nimb::TPixelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
                        });
  std::mt19937 random(1);
  std::uniform_int_distribution<int> x(0, 1599), y(0, 999);
  int found = 0;
  for (auto _ : state) {
    const nimb::TMapItem item = hit.ObjectAt({x(random), y(random)});
    found += item.Valid() ? 1 : 0;
    benchmark::DoNotOptimize(item);
  }
  state.counters["hit_fraction"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClickHitTest)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// A region around the whole network: every gage, subcatchment, node and conduit in it.
void BM_RegionSelectWholeNetwork(benchmark::State& state) {
  nimb::TProject& p = Network();
  TBenchMap bench(0);
  const nimb::TMapDimensions& d = p.MapDimensions;
  const nimb::TMapRegion region = nimb::TMapRegion::Polygon({{d.LowerLeft.X - 1, d.LowerLeft.Y - 1},
                                                             {d.UpperRight.X + 1, d.LowerLeft.Y - 1},
                                                             {d.UpperRight.X + 1, d.UpperRight.Y + 1},
                                                             {d.LowerLeft.X - 1, d.UpperRight.Y + 1}});
  std::size_t selected = 0;
  for (auto _ : state) {
    const nimb::TRegionObjects inside =
        nimb::ObjectsInRegion(p, bench.Map.Index, region,
                              {nimb::ocRainGage, nimb::ocSubcatch, nimb::ocJunction, nimb::ocOutfall, nimb::ocDivider,
                               nimb::ocStorage, nimb::ocConduit});
    selected = 0;
    for (const auto& list : inside) selected += list.size();
    benchmark::DoNotOptimize(selected);
  }
  state.counters["objects"] = static_cast<double>(selected);
}
BENCHMARK(BM_RegionSelectWholeNetwork)->Unit(benchmark::kMillisecond);

// One step of a node drag: the node moves (with its conduits' lengths
// when automatic lengths are on), the index follows and the map is drawn
// again around the node's old and new places and its links.
void BM_MoveNodeAndRedraw(benchmark::State& state) {
  nimb::TProject& p = Network();
  TBenchMap bench(static_cast<int>(state.range(0)));
  nimb::TMap& map = bench.Map;
  nimb::TEditHistory history(p);
  // The junction nearest the window's centre.
  const double cx = map.View.GetXcoord(800), cy = map.View.GetYcoord(500);
  int index = 0;
  for (int i = 1; i < p.Lists[nimb::ocJunction].Count(); ++i) {
    const nimb::TNode& a = *p.NodeAt(nimb::ocJunction, i);
    const nimb::TNode& b = *p.NodeAt(nimb::ocJunction, index);
    if (std::hypot(a.X - cx, a.Y - cy) < std::hypot(b.X - cx, b.Y - cy)) index = i;
  }
  nimb::TNode& node = *p.NodeAt(nimb::ocJunction, index);
  const nimb::TPixelPoint at = map.View.PointOf(node.X, node.Y);
  nimb::TEditTransaction drag(history, "Mover");
  int step = 0;
  int pixels = 0;
  for (auto _ : state) {
    const int dx = (step++ % 2 == 0) ? 6 : 0;
    nimb::MoveObject(drag, nimb::ocJunction, index, map.View.GetXcoord(at.X + dx), map.View.GetYcoord(at.Y + dx));
    const QRect area = map.RedrawObjects({{nimb::ocJunction, &node}});
    pixels = area.width() * area.height();
  }
  state.counters["redrawn_pixels"] = pixels;
}
BENCHMARK(BM_MoveNodeAndRedraw)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// A region holding 10,000 junctions deleted (with their conduits) and the
// deletion undone, each as one step.
void BM_GroupDeleteAndUndo(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TEditHistory history(p);
  nimb::TMapIndex index;
  nimb::TGroupDelete request;
  request.Nodes = true;
  // The bottom row of blocks: a hundred blocks of 10 x 10 junctions.
  const nimb::TMapRegion region = nimb::TMapRegion::Polygon({{-1, -1}, {60000, -1}, {60000, 560}, {-1, 560}});
  int deleted = 0;
  for (auto _ : state) {
    deleted = nimb::ApplyGroupDelete(history, index, region, request);
    history.Undo();
  }
  state.counters["objects"] = deleted;
}
BENCHMARK(BM_GroupDeleteAndUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
