// Full redraw of a generated network of 100,000 junctions (about as many
// conduits, and one subcatchment per junction) at full extent into an image
// of 1600 x 1000 pixels. Goal: 50 ms for the nodes and links, also over a
// backdrop picture of 4,000 x 4,000 pixels (rendered once per view, which
// BM_RenderBackdrop times).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

// A 4,000 x 4,000 picture of blocks and streets, written once.
const std::string& BackdropPicture() {
  static const std::string file = [] {
    QImage picture(4000, 4000, QImage::Format_RGB32);
    picture.fill(QColor(235, 230, 215));
    QPainter p(&picture);
    p.setPen(QPen(QColor(120, 120, 120), 6));
    for (int k = 0; k < 4000; k += 80) {
      p.drawLine(k, 0, k, 3999);
      p.drawLine(0, k, 3999, k);
    }
    p.end();
    const std::string name = QDir::tempPath().toStdString() + "/nimb_bench_backdrop.bmp";
    picture.save(QString::fromStdString(name));
    return name;
  }();
  return file;
}

// The map over the picture stretched across the whole extent; the argument
// turns the watermark on.
void ShowBackdrop(nimb::TProject& project, bool watermark) {
  nimb::TMapBackDrop& backdrop = project.Backdrop;
  backdrop.FileName = BackdropPicture();
  backdrop.LowerLeft = project.MapDimensions.LowerLeft;
  backdrop.UpperRight = project.MapDimensions.UpperRight;
  backdrop.Visible = true;
  backdrop.Watermark = watermark;
}

void BM_RedrawOverBackdrop(benchmark::State& state) {
  nimb::TProject& project = Network();
  ShowBackdrop(project, state.range(0) != 0);
  nimb::TMapThemes themes;
  themes.ViewVar = {0, 1, 1};
  themes.Legends.For(nimb::NODES, 1).Intervals = {10.5f, 11.0f, 12.0f, 13.0f};
  nimb::RecolorAll(project, themes);
  nimb::TMap map(project, themes);
  map.Options.ShowSubcatchs = false;
  map.Resize(QRect(0, 0, 1600, 1000));
  map.View.FullExtent();
  if (!map.RedrawBackdrop()) state.SkipWithError("backdrop not drawn");
  for (auto _ : state) {
    map.Redraw();
    benchmark::DoNotOptimize(map.Bitmap().constBits());
  }
  state.counters["links"] = project.CountLinks();
  project.Backdrop = {};
}
BENCHMARK(BM_RedrawOverBackdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Rendering the picture for a new view (a zoom or pan), with and without the watermark.
void BM_RenderBackdrop(benchmark::State& state) {
  nimb::TProject& project = Network();
  ShowBackdrop(project, state.range(0) != 0);
  nimb::TMapThemes themes;
  nimb::TMap map(project, themes);
  map.Resize(QRect(0, 0, 1600, 1000));
  map.View.FullExtent();
  for (auto _ : state) {
    if (!map.RedrawBackdrop()) state.SkipWithError("backdrop not drawn");
    benchmark::DoNotOptimize(map.BackdropBitmap().constBits());
  }
  project.Backdrop = {};
}
BENCHMARK(BM_RenderBackdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
