// Feeds arbitrary bytes to the results file reader as a file left by a run
// (or brought from elsewhere): the check, the header with its dates, the
// object IDs, periods, series, single values and properties. Any crash,
// hang or sanitizer report is a fault of the reader. The file lives in
// memory: nothing is left in the temporary folder.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MemoryFile.h"
#include "model/Udates.h"
#include "results/Uoutfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMemoryFile file("nimb_results_fuzz.out");
  nimb::TResultsFile results;
  file.Set(data, size);
  if (results.Check(file.Path()) != nimb::runOk) return 0;
  const nimb::TResultsHeader& h = results.Header();
  // The dates as nimb results shows them.
  nimb::DateTimeToStr(h.StartDate);
  nimb::DateTimeToStr(h.FirstPeriodTime);
  nimb::DateTimeToStr(h.LastPeriodTime);
  std::array<std::vector<std::string>, 4> ids;
  results.ReadObjectIds(ids);
  // Bounded work per input, however many objects and periods the header claims.
  const int periods = std::min(h.Nperiods, 64);
  std::vector<float> values;
  for (int kind = 0; kind < 4; ++kind) {
    const int count = std::min(h.Count[kind], 4096);
    values.resize(static_cast<std::size_t>(std::max(count, periods)));
    for (int code = 0; code < std::min(h.Vars[kind], 32); ++code) {
      if (count == h.Count[kind]) results.ReadPeriod(kind, code, periods - 1, values.data());
      results.Value(kind, code, 0, count - 1);
      if (count > 0) results.ReadSeries(kind, code, count - 1, h.Nperiods - periods, periods, values.data());
    }
  }
  float a = 0, b = 0, c = 0, d = 0;
  results.NodeProperties(0, a, b);
  results.LinkProperties(0, a, b, c, d);
  return 0;
}
