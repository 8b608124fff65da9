// Saving a generated project of 100,000 junctions (with as many conduits
// and subcatchments with outlines) next to a baseline that writes the same
// number of bytes through a buffered stream. The save should stay within
// 1.5 times the baseline. The making of the text is timed on its own too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gen_network.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace {

constexpr int kJunctions = 100000;

std::string TempName(const char* name) { return nimb::TempDirectory() + name; }

// The generated project, read once with the reader.
const nimb::TProject& Network() {
  static const nimb::TProject* project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    std::string file = TempName("nimb_bench_writer_in.inp");
    std::ofstream(file, std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
    auto* p = new nimb::TProject();
    nimb::TReadReport report;
    nimb::ReadInputFile(*p, file, report);
    nimb::DeleteFileIfExists(file);
    return p;
  }();
  return *project;
}

// The bytes a save of the project writes.
const std::string& SavedBytes() {
  static const std::string bytes = [] {
    nimb::TExportContext context;
    nimb::TLineList lines;
    nimb::WriteProjectLines(Network(), lines, context);
    return nimb::Utf8ToWindows1252(lines.Text());
  }();
  return bytes;
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SavedBytes().size()));
  const nimb::TProject& p = Network();
  state.counters["objects"] = p.CountNodes() + p.CountLinks() + p.Lists[nimb::ocSubcatch].Count();
}

void BM_RawBufferedWrite(benchmark::State& state) {
  const std::string& bytes = SavedBytes();
  std::string file = TempName("nimb_bench_writer_raw.inp");
  constexpr std::size_t piece = 64 * 1024;
  for (auto _ : state) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      std::fwrite(bytes.data() + at, 1, std::min(piece, bytes.size() - at), out);
    std::fclose(out);
  }
  nimb::DeleteFileIfExists(file);
  Report(state);
}
BENCHMARK(BM_RawBufferedWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteProjectFile(benchmark::State& state) {
  const nimb::TProject& project = Network();
  std::string file = TempName("nimb_bench_writer_out.inp");
  for (auto _ : state)
    if (!nimb::WriteProjectFile(project, file)) {
      state.SkipWithError("the project could not be saved");
      break;
    }
  nimb::DeleteFileIfExists(file);
  Report(state);
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The making of the text alone: the save's pieces handed to a sink that
// only counts them.
void BM_BuildText(benchmark::State& state) {
  const nimb::TProject& project = Network();
  for (auto _ : state) {
    std::size_t bytes = 0;
    nimb::TExportContext context;
    nimb::TLineList lines([&](std::string_view text) { bytes += text.size(); }, 256 * 1024);
    nimb::WriteProjectLines(project, lines, context);
    lines.Flush();
    benchmark::DoNotOptimize(bytes);
  }
  Report(state);
}
BENCHMARK(BM_BuildText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
