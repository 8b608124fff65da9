// The browser with a generated network of 100,000 junctions (about as many
// conduits): switching the object list between two categories of 100,000
// objects each (goal: 50 ms), and one frame of the animation, that is the
// map recoloured for the next reporting period and drawn again into an
// image of 1600 x 1000 pixels (goal: 50 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <fstream>
#include <memory>
#include <string>

#include "gen_network.h"
#include "gen_results.h"
#include "inputfile/Uimport.h"
#include "map/Fbrowserdata.h"
#include "map/Umapdraw.h"
#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace {

constexpr int kJunctions = 100000;
constexpr int kPeriods = 8;

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    const std::string name = nimb::TempDirectory() + "nimb_bench_mapbrowser.inp";
    std::ofstream(name, std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
    auto p = std::make_unique<nimb::TProject>();
    nimb::TReadReport report;
    nimb::ReadInputFile(*p, name, report);
    nimb::DeleteFileIfExists(name);
    return p;
  }();
  return *project;
}

// Results of every object of the network, values changing from period to
// period.
class TNetworkResults {
 public:
  explicit TNetworkResults(nimb::TProject& p)
      : path_(nimb::TempDirectory() + "nimb-bench-" + std::to_string(::getpid()) + "-browser.out") {
    p.ReportSelection.All = {true, true, true};
    nimb::bench::TResultsShape shape;
    shape.Count = {p.Lists[nimb::ocSubcatch].Count(), p.CountNodes(), p.CountLinks()};
    shape.Nperiods = kPeriods;
    shape.StepSeconds = 900;
    nimb::bench::WriteResultsFile(
        path_, shape,
        [](int, int index, int code, int period) {
          return static_cast<float>(((index * 7 + period * 13) % 200) - 50) * 0.01f * (code + 1);
        },
        [](int, int index, int) { return static_cast<float>(index % 10 + 1); });
    if (nimb::CheckResultsFile(path_) != nimb::runOk || !nimb::OpenResults(p)) return;
    nimb::ResultsAvailable = true;
  }
  ~TNetworkResults() {
    nimb::CloseResults(Network());
    std::remove(path_.c_str());
  }

 private:
  std::string path_;
};

void BM_ListSwitch(benchmark::State& state) {
  nimb::TProject& project = Network();
  nimb::TDataBrowserPage page(project);
  page.resize(200, 800);
  page.show();
  QApplication::processEvents();
  int cat = nimb::ocConduit;
  for (auto _ : state) {
    cat = cat == nimb::ocConduit ? nimb::ocJunction : nimb::ocConduit;
    page.ShowCategory(cat);
    page.ShowItem(0);
    // Lays the list out and paints it, as the event loop would next.
    page.List()->doItemsLayout();
    page.List()->viewport()->repaint();
  }
  state.counters["objects"] = page.List()->model()->rowCount();
}
BENCHMARK(BM_ListSwitch)->Unit(benchmark::kMillisecond);

// 0: nodes and links coloured by depth and flow; 1: with the subcatchments
// coloured by runoff as well.
void BM_AnimationFrame(benchmark::State& state) {
  nimb::TProject& project = Network();
  static TNetworkResults results(project);
  if (!nimb::ResultsAvailable) {
    state.SkipWithError("sin resultados");
    return;
  }
  const bool subcatchments = state.range(0) == 1;
  nimb::TMapThemes themes;
  themes.ViewVar = {subcatchments ? 8 : 0, 2, 4};  // runoff, depth, flow
  nimb::TMap map(project, themes);
  map.Options.ShowSubcatchs = subcatchments;
  map.Resize(QRect(0, 0, 1600, 1000));
  map.View.FullExtent();
  nimb::RecolorAll(project, themes);
  for (auto _ : state) {
    themes.Period = (themes.Period + 1) % kPeriods;
    nimb::RecolorForPeriod(project, themes);
    map.Redraw();
    benchmark::DoNotOptimize(map.Bitmap().constBits());
  }
  state.counters["links"] = project.CountLinks();
  state.counters["nodes"] = project.CountNodes();
}
BENCHMARK(BM_AnimationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
