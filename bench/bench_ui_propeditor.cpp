// Opening an object of a generated network of 100,000 junctions in the
// property editor window: filling its grid with the object's values and
// the ID choices of its drop-downs. Goal: 5 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "editing/Fproped.h"
#include "editing/Ueditor.h"
#include "gen_network.h"
#include "model/Uproject.h"

namespace {

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = 100000;
    return nimb::bench::ReadGeneratedNetwork(shape);
  }();
  return *project;
}

// Alternates between a junction and a subcatchment, the two largest
// categories, so that every open refills the whole grid.
void BM_OpenInEditor(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TProjectEditor editor(p);
  nimb::TPropEditForm form(editor, nullptr);
  form.show();
  int k = 0;
  for (auto _ : state) {
    int cat = k % 2 ? nimb::ocSubcatch : nimb::ocJunction;
    form.OpenEditor(cat, (k * 7919) % p.Lists[cat].Count());
    ++k;
  }
}

}  // namespace

BENCHMARK(BM_OpenInEditor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
