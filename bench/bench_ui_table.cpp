// Scrolling a result table of 10,000 periods by 11 nodes: each repaint
// must read from the results file only the value cells on screen, not the
// 110,000 of the table. The counters give the file reads per repaint and
// the value cells shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <memory>
#include <string>
#include <unistd.h>

#include "gen_results.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Ftable.h"
#include "results/Uoutput.h"
#include "results/Uperiods.h"
#include "results/Uviewvars.h"

namespace {

constexpr int kNodes = 11;
constexpr int kPeriods = 10000;

// The project and its results, open for the whole program.
nimb::TProject& Project() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    auto p = std::make_unique<nimb::TProject>();
    p->SetDefaultProps();
    for (int i = 0; i < kNodes; ++i) p->AddNode(nimb::ocJunction, "N" + std::to_string(i));
    p->ReportSelection.All = {true, true, true};
    nimb::bench::TResultsShape shape;
    shape.Count = {0, kNodes, 0};
    shape.Vars = {7, 6, 5, 14};
    shape.Nperiods = kPeriods;
    shape.StepSeconds = 300;
    shape.StartDate = nimb::EncodeDate(2025, 1, 1);
    std::string path = nimb::TempDirectory() + "nimb-bench-table-" + std::to_string(::getpid()) + ".out";
    nimb::bench::WriteResultsFile(
        path, shape, [](int, int index, int code, int period) { return index + code * 0.1f + period * 0.001f; },
        [](int, int index, int) { return static_cast<float>(index); });
    if (nimb::CheckResultsFile(path) == nimb::runOk) {
      nimb::ResultsAvailable = true;
      nimb::OpenResults(*p);
    }
    std::remove(path.c_str());  // the open file stays readable
    return p;
  }();
  return *project;
}

nimb::TReportRequest TableRequest() {
  nimb::TReportRequest r;
  r.ReportType = nimb::rtTableByVariable;
  r.ObjectType = nimb::NODES;
  for (int i = 0; i < kNodes; ++i) r.Items.push_back("N" + std::to_string(i));
  r.Variables = {nimb::NODEOUTVAR};
  r.EndDateIndex = static_cast<int>(nimb::ResultDates(nimb::ResultsFile().Header()).size());
  return r;
}

// One page down per iteration, painted at once, as a user paging through.
void BM_ScrollTable(benchmark::State& state) {
  nimb::TProject& p = Project();
  nimb::TTableForm form(p);
  if (!form.CreateTable(TableRequest())) {
    state.SkipWithError("sin tabla");
    return;
  }
  form.resize(1400, 700);
  form.show();
  QApplication::processEvents();
  QTableView* values = form.ValueView();
  QScrollBar* bar = values->verticalScrollBar();
  std::uint64_t reads = 0, shown = 0;
  long repaints = 0;
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    std::uint64_t before = nimb::ResultsFile().ReadCount();
    values->viewport()->repaint();
    form.TimeView()->viewport()->repaint();
    reads += nimb::ResultsFile().ReadCount() - before;
    // The rows the viewport shows, whole or in part.
    int first = values->rowAt(0), last = values->rowAt(values->viewport()->height() - 1);
    if (last < 0) last = form.Layout().Rows - 1;
    shown += static_cast<std::uint64_t>(last - first + 1) * kNodes;
    ++repaints;
  }
  state.counters["reads_per_repaint"] = static_cast<double>(reads) / std::max(1L, repaints);
  state.counters["cells_on_screen"] = static_cast<double>(shown) / std::max(1L, repaints);
  state.counters["cells_in_table"] = static_cast<double>(form.Layout().Rows) * kNodes;
}
BENCHMARK(BM_ScrollTable)->Unit(benchmark::kMillisecond);

// Opening the table: its layout only, whatever its length.
void BM_OpenTable(benchmark::State& state) {
  nimb::TProject& p = Project();
  nimb::TReportRequest request = TableRequest();
  std::uint64_t reads = 0;
  for (auto _ : state) {
    std::uint64_t before = nimb::ResultsFile().ReadCount();
    nimb::TTableForm form(p);
    form.CreateTable(request);
    reads = nimb::ResultsFile().ReadCount() - before;
  }
  state.counters["reads"] = static_cast<double>(reads);
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  nimb::CloseResults(Project());
  return 0;
}
