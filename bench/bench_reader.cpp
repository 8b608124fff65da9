// Reading a generated project of 100,000 junctions (with as many conduits
// and subcatchments with outlines) next to a baseline that only reads the
// same file and cuts every line into tokens. The reader should stay within
// 1.5 times the baseline.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "gen_network.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace {

constexpr int kJunctions = 100000;

// The generated file, written once to the temporary folder.
const std::string& NetworkFile() {
  static const std::string file = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    std::string name = nimb::TempDirectory() + "nimb_bench_reader.inp";
    std::ofstream(name, std::ios::binary) << nimb::bench::GenerateNetworkInp(shape);
    return name;
  }();
  return file;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * nimb::FileSize(NetworkFile()));
}

void BM_TokenizeBaseline(benchmark::State& state) {
  const std::string& file = NetworkFile();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(nimb::FileSize(file)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    nimb::TStringVec tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
      // Lines are split the way the reader splits them.
      std::size_t end = pos;
      while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
      nimb::Tokenize(std::string_view(text).substr(pos, end - pos), tokens);
      benchmark::DoNotOptimize(tokens.data());
      pos = end + 1;
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_TokenizeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadInputFile(benchmark::State& state) {
  const std::string& file = NetworkFile();
  nimb::TProject project;
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    project.ClearAll();
    project.SetDefaultProps();
    state.ResumeTiming();
    nimb::TReadReport report;
    if (!nimb::ReadInputFile(project, file, report) || report.ErrorCount > 0) {
      state.SkipWithError("the generated file did not read cleanly");
      break;
    }
    objects = project.CountNodes() + project.CountLinks() + project.Lists[nimb::ocSubcatch].Count();
  }
  SetBytes(state);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_ReadInputFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
